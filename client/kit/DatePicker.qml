// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// The date picker: a month of the Ethiopian calendar (or the Gregorian one with
// `gregorian`), today ringed and the chosen day filled. A day is taken by a click, or by
// moving to it with the arrow keys (a day; up and down a week; PageUp and PageDown a
// month, with Shift a year) and pressing Enter, or by typing it as day/month/year. With
// `yearOnly` it chooses a year. Escape closes it without taking anything. Days come and go
// as day keys ("2024-03-05"), the Gregorian date whatever calendar is shown.
Popup {
    id: picker

    property alias gregorian: dates.gregorian
    property alias language: dates.language
    property alias clock: dates.clock
    property alias minimum: dates.minimum
    property alias maximum: dates.maximum
    property bool yearOnly: false
    property string title: picker.yearOnly ? qsTr("Choose a year") : qsTr("Choose a date")
    readonly property DatePickerModel model: dates

    // A day was taken; with `yearOnly`, the same day in the chosen year.
    signal picked(string day)

    // Opens on `day` (today when empty).
    function show(day: string) {
        dates.selected = day
        entry.text = ""
        entry.refused = false
        open()
        grid.forceActiveFocus()
    }
    function tint(colour: color, alpha: real): color {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha)
    }
    function take() {
        if (!dates.allowsKey(dates.cursor))
            return
        dates.selected = dates.cursor
        picker.picked(dates.cursor)
        picker.close()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: Math.min(360, (parent ? parent.width : 360) - 16)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.max(8, Math.round((parent.height - height) / 2)) : 0
    padding: 12
    topPadding: 8

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    background: Rectangle {
        color: picker.Material.dialogColor
        radius: 10
    }

    DatePickerModel {
        id: dates
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Label {
            textFormat: Text.PlainText
            text: picker.title
            font.pixelSize: 16
            font.weight: Font.Medium
            elide: Text.ElideRight
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 0
            Layout.fillWidth: true

            IconButton {
                objectName: "pickerPrevious"
                iconName: "chevron_left"
                label: picker.yearOnly ? qsTr("Previous year") : qsTr("Previous month")
                onClicked: picker.yearOnly ? dates.moveYears(-1) : dates.moveMonths(-1)
            }
            ComboBox {
                id: monthBox
                objectName: "pickerMonth"
                visible: !picker.yearOnly
                model: dates.monthNames
                currentIndex: dates.month - 1
                Accessible.name: qsTr("Month")
                Layout.fillWidth: true
                Layout.preferredWidth: 130
                onActivated: index => dates.showMonth(index + 1)
            }
            ComboBox {
                id: yearBox
                objectName: "pickerYear"
                model: dates.yearChoices
                currentIndex: dates.yearIndex
                Accessible.name: qsTr("Year")
                Layout.fillWidth: picker.yearOnly
                Layout.preferredWidth: 96
                onActivated: index => dates.showYear(Number(yearBox.textAt(index)))
            }
            IconButton {
                objectName: "pickerNext"
                iconName: "chevron_right"
                label: picker.yearOnly ? qsTr("Next year") : qsTr("Next month")
                onClicked: picker.yearOnly ? dates.moveYears(1) : dates.moveMonths(1)
            }
        }

        // The week's heads: read out with the day, so the screen reader skips them.
        Row {
            id: heads
            visible: !picker.yearOnly
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Repeater {
                model: picker.visible ? dates.weekdayNames : []
                delegate: Label {
                    required property string modelData
                    width: heads.width / 7
                    textFormat: Text.PlainText
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    opacity: 0.7
                    Accessible.ignored: true
                }
            }
        }

        // The days, or in a year picker the twelve years around the shown one. The keys
        // work here; a click takes a day at once.
        FocusScope {
            id: grid
            objectName: "pickerDays"
            activeFocusOnTab: true
            implicitHeight: picker.yearOnly ? years.implicitHeight : days.implicitHeight
            Layout.fillWidth: true
            Accessible.role: Accessible.Table
            Accessible.name: picker.yearOnly ? qsTr("Years") : dates.title

            Keys.onPressed: event => {
                const years = picker.yearOnly || (event.modifiers & Qt.ShiftModifier)
                if (event.key === Qt.Key_Left)
                    picker.yearOnly ? dates.moveYears(-1) : dates.moveDays(-1)
                else if (event.key === Qt.Key_Right)
                    picker.yearOnly ? dates.moveYears(1) : dates.moveDays(1)
                else if (event.key === Qt.Key_Up)
                    picker.yearOnly ? dates.moveYears(-4) : dates.moveDays(-7)
                else if (event.key === Qt.Key_Down)
                    picker.yearOnly ? dates.moveYears(4) : dates.moveDays(7)
                else if (event.key === Qt.Key_PageUp)
                    years ? dates.moveYears(picker.yearOnly ? -12 : -1) : dates.moveMonths(-1)
                else if (event.key === Qt.Key_PageDown)
                    years ? dates.moveYears(picker.yearOnly ? 12 : 1) : dates.moveMonths(1)
                else if (event.key === Qt.Key_Home)
                    dates.goToday()
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                    picker.take()
                else if (!picker.yearOnly && /^[0-9]$/.test(event.text)) {
                    // Typing a digit starts the typed entry with it.
                    entry.text = event.text
                    entry.refused = false
                    entry.forceActiveFocus()
                } else
                    return
                event.accepted = true
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                radius: 6
                color: "transparent"
                border.width: grid.activeFocus ? 1 : 0
                border.color: picker.tint(picker.Material.accent, 0.6)
            }

            // Positioners, not layouts: the cells are rebuilt with every page, and a grid layout
            // of Qt 6.4 can still hold a cell the repeater has just deleted.
            Grid {
                id: days
                visible: !picker.yearOnly
                width: parent.width
                columns: 7
                Repeater {
                    // Nothing is built while the picker is closed: every date field holds one.
                    model: picker.visible && !picker.yearOnly ? dates.cells : []
                    delegate: AbstractButton {
                        id: cell
                        required property var modelData
                        readonly property bool blank: cell.modelData.day === 0
                        objectName: blank ? "" : "pickerDay_" + cell.modelData.day
                        enabled: !blank && cell.modelData.enabled
                        focusPolicy: Qt.NoFocus
                        width: days.width / 7
                        height: 40
                        Accessible.role: Accessible.Button
                        Accessible.name: blank ? "" : cell.modelData.name
                        Accessible.description: !blank && cell.modelData.today ? qsTr("Today") : ""
                        Accessible.ignored: blank
                        Accessible.selected: !blank && cell.modelData.selected
                        onClicked: {
                            dates.cursor = cell.modelData.key
                            picker.take()
                        }
                        background: Rectangle {
                            visible: !cell.blank
                            anchors.centerIn: parent
                            width: Math.min(36, cell.width - 2)
                            height: width
                            radius: width / 2
                            color: cell.modelData.selected ? picker.Material.accent
                                 : cell.modelData.current ? picker.tint(picker.Material.accent, 0.18)
                                 : cell.hovered ? picker.tint(picker.Material.foreground, 0.08) : "transparent"
                            border.width: cell.modelData.today ? 1.5 : (cell.modelData.current && grid.activeFocus ? 1 : 0)
                            border.color: cell.modelData.today ? picker.Material.accent : picker.Material.foreground
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: cell.blank ? "" : String(cell.modelData.day)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.bold: !cell.blank && cell.modelData.today
                            color: !cell.blank && cell.modelData.selected ? "white" : picker.Material.foreground
                            opacity: cell.enabled ? 1 : 0.35
                        }
                    }
                }
            }

            Grid {
                id: years
                visible: picker.yearOnly
                width: parent.width
                columns: 4
                spacing: 4
                Repeater {
                    model: picker.visible && picker.yearOnly ? 12 : 0
                    delegate: AbstractButton {
                        id: yearCell
                        required property int index
                        readonly property int year: dates.year - (dates.year % 12) + yearCell.index
                        readonly property bool current: yearCell.year === dates.year
                        readonly property bool chosen: yearCell.year === dates.selectedYear
                        readonly property bool thisYear: yearCell.year === dates.yearOfKey(dates.today)
                        objectName: "pickerYear_" + yearCell.year
                        focusPolicy: Qt.NoFocus
                        width: (years.width - 3 * years.spacing) / 4
                        height: 40
                        Accessible.role: Accessible.Button
                        Accessible.name: String(yearCell.year)
                        Accessible.selected: yearCell.chosen
                        onClicked: {
                            dates.showYear(yearCell.year)
                            picker.take()
                        }
                        background: Rectangle {
                            radius: 20
                            color: yearCell.chosen ? picker.Material.accent
                                 : yearCell.current ? picker.tint(picker.Material.accent, 0.18)
                                 : yearCell.hovered ? picker.tint(picker.Material.foreground, 0.08) : "transparent"
                            border.width: yearCell.thisYear ? 1.5 : 0
                            border.color: picker.Material.accent
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: String(yearCell.year)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.bold: yearCell.thisYear
                            color: yearCell.chosen ? "white" : picker.Material.foreground
                        }
                    }
                }
            }
        }

        // The cursor read out, so the keys say where they are.
        Label {
            objectName: "pickerCursor"
            textFormat: Text.PlainText
            text: picker.yearOnly ? String(dates.year) : dates.cursorName
            elide: Text.ElideRight
            opacity: 0.8
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
        }

        TextField {
            id: entry
            objectName: "pickerEntry"
            property bool refused: false
            visible: !picker.yearOnly
            placeholderText: dates.entryHint + " (" + dates.cursorText + ")"
            inputMethodHints: Qt.ImhPreferNumbers
            Accessible.name: qsTr("Type a date as %1").arg(dates.entryHint)
            Layout.fillWidth: true
            onTextEdited: entry.refused = false
            onAccepted: {
                if (dates.enter(entry.text))
                    picker.take()
                else
                    entry.refused = true
            }
        }
        ErrorText {
            objectName: "pickerRefused"
            text: entry.refused ? qsTr("No such day: write it as %1.").arg(dates.entryHint) : ""
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 4
            Layout.fillWidth: true
            Button {
                objectName: "pickerToday"
                text: picker.yearOnly ? qsTr("This year") : qsTr("Today") // own text
                flat: true
                enabled: dates.allowsKey(dates.today)
                Accessible.name: text
                onClicked: {
                    dates.goToday()
                    picker.take()
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "pickerCancel"
                text: qsTr("Cancel")
                flat: true
                Accessible.name: text
                onClicked: picker.close()
            }
            Button {
                objectName: "pickerOk"
                text: qsTr("OK")
                flat: true
                highlighted: true
                Accessible.name: text
                onClicked: picker.take()
            }
        }
    }
}
