// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Shop

// "Export": the days to export where the list has a range (the day, its month, its year or
// days chosen in the date picker), then where to save the CSV file, under a name that says what it holds. The
// server's file is written as it arrives; a notice says when it is saved or why not.
TitledSheet {
    id: sheet

    // "sales", "stock" or "expenses".
    required property string what
    // The spans offered, of "day", "month", "year" and "days"; none for the stock, which is now.
    property var spans: []
    // The day the spans are taken around, a day key; today when empty.
    property string day: ""
    property string span: spans.length > 0 ? spans[0] : ""
    // The days chosen in the pickers, as day keys.
    property string around: ""
    property string from: ""
    property string to: ""
    readonly property var range: sheet.span === "days"
                                 ? Exports.rangeOfDays(sheet.what, sheet.from, sheet.to)
                                 : Exports.range(sheet.what, sheet.span === "" ? "day" : sheet.span,
                                                 sheet.what === "stock" ? Exports.today() : sheet.around)

    readonly property var spanNames: ({ "day": QT_TR_NOOP("Day"), "month": QT_TR_NOOP("Month"), "year": QT_TR_NOOP("Year"), "days": QT_TR_NOOP("Days") })

    objectName: "exportSheet"
    title: qsTr("Export")

    function show() {
        const around = sheet.day !== "" ? sheet.day : Exports.today()
        sheet.around = around
        sheet.from = around
        sheet.to = around
        sheet.open()
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        Flow {
            visible: sheet.spans.length > 0
            spacing: 4
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Repeater {
                model: sheet.spans
                delegate: RadioButton {
                    required property string modelData
                    objectName: "exportSpan_" + modelData
                    text: qsTr(sheet.spanNames[modelData] ?? modelData) // own text
                    checked: sheet.span === modelData
                    Accessible.name: text
                    onClicked: sheet.span = modelData
                }
            }
        }

        DateField {
            objectName: "exportAround"
            visible: sheet.spans.length > 0 && sheet.span !== "days"
            label: qsTr("A day of it")
            day: sheet.around
            clock: Clock
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            onPicked: day => sheet.around = day
        }

        RowLayout {
            visible: sheet.span === "days"
            spacing: 12
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            DateField {
                objectName: "exportFrom"
                label: qsTr("From")
                day: sheet.from
                clock: Clock
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onPicked: day => sheet.from = day
            }
            DateField {
                objectName: "exportTo"
                label: qsTr("To")
                day: sheet.to
                minimum: sheet.from
                clock: Clock
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onPicked: day => sheet.to = day
            }
        }

        Label {
            objectName: "exportRange"
            textFormat: Text.PlainText
            text: sheet.what === "stock" ? qsTr("The stock as it is now.")
                  : sheet.range.from === undefined ? qsTr("The first day must not be after the last.")
                  : sheet.range.from === sheet.range.to ? sheet.range.from
                  : qsTr("%1 to %2").arg(sheet.range.from, sheet.range.to)
            wrapMode: Text.Wrap
            opacity: 0.75
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }

        Button {
            objectName: "exportSave"
            text: Exports.busy ? qsTr("Exporting…") : qsTr("Save as CSV") // own text
            enabled: !Exports.busy && sheet.range.fileName !== undefined
            highlighted: true
            Accessible.name: text
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            onClicked: {
                saveDialog.selectedFile = saveDialog.currentFolder + "/" + sheet.range.fileName
                saveDialog.open()
            }
        }
    }

    FileDialog {
        id: saveDialog
        objectName: "exportDialog"
        title: qsTr("Save the export")
        fileMode: FileDialog.SaveFile
        acceptLabel: qsTr("Save")
        defaultSuffix: "csv"
        nameFilters: [qsTr("CSV files (*.csv)")]
        currentFolder: Exports.documentsFolder()
        onAccepted: {
            const range = sheet.range
            Exports.saveTo(sheet.what, range.from ?? "", range.to ?? "", saveDialog.selectedFile)
            sheet.close()
        }
    }
}
