// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Sales
import Ovra.Session
import Ovra.Shop

// "Cash-up" of the dashboard's day: each seller's expected cash, their count once recorded
// and the difference (green over or even, red short, always with its sign and word); the
// count of one seller at a time below the list; a head's or a manager's correction with a
// reason; and for a head the last 30 days.
TitledSheet {
    id: sheet

    // The day, a day key.
    required property string day
    // The seller the form below counts or corrects: a row of `cashUps.sellers`, or null.
    property var chosen: null

    readonly property color overColor: "#4CAF50"
    readonly property color shortColor: "#F44336"

    objectName: "cashUpSheet"
    title: qsTr("Cash-up")
    minHeightRatio: 0.6
    maxHeightRatio: 0.9

    function show() {
        sheet.chosen = null
        cashUps.reload(false)
        if (cashUps.canSeeHistory)
            cashUps.reloadHistory(false)
        sheet.open()
    }

    function choose(row: var, correcting: bool) {
        sheet.chosen = row
        if (correcting)
            form.startCorrection(row.cashupId, row.expected, row.counted, row.note)
        else
            form.startRecord(row.storeId, row.adminId, sheet.day, row.expected)
    }

    function differenceColor(sign: int): color {
        return sign < 0 ? sheet.shortColor : sheet.overColor
    }

    CashUpModel {
        id: cashUps
        sales: Sales
        stores: Stores
        session: Session
        day: sheet.day
        // The only seller (an employee's own drawer) is counted at once.
        onSellersChanged: {
            if (sheet.chosen === null && cashUps.sellers.length === 1 && !cashUps.sellers[0].recorded)
                sheet.choose(cashUps.sellers[0], false)
        }
    }

    CashUpForm {
        id: form
        objectName: "cashUpForm"
        salesService: Sales
        onSubmitted: {
            sheet.chosen = null
            cashUps.reload(false)
            if (cashUps.canSeeHistory)
                cashUps.reloadHistory(false)
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        Label {
            objectName: "cashUpDay"
            textFormat: Text.PlainText
            text: cashUps.dayText
            opacity: 0.7
            Layout.leftMargin: 20
        }

        Item {
            visible: cashUps.status.state !== ListStatus.Shown
            implicitHeight: 80
            Layout.fillWidth: true
            ListStatusView {
                anchors.fill: parent
                status: cashUps.status
            }
        }

        // A Column, not the layout, holds the rows: a Repeater whose model is replaced
        // must not stand directly in a Layout (it crashed the next resize).
        Column {
            spacing: 10
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16

            Repeater {
                objectName: "cashUpSellers"
                model: cashUps.sellers
                delegate: Pane {
                    id: seller
                    required property var modelData
                    required property int index
                    objectName: "cashUpSeller" + index
                    padding: 12
                    Material.elevation: 1
                    width: parent ? parent.width : 0

                    GridLayout {
                        width: parent.width
                        columns: sheet.width >= 640 ? 5 : 2
                        columnSpacing: 12
                        rowSpacing: 4

                        Label {
                            textFormat: Text.PlainText
                            text: seller.modelData.name
                            font.bold: true
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                            Layout.columnSpan: sheet.width >= 640 ? 1 : 2
                        }
                        Label {
                            objectName: "expected"
                            textFormat: Text.PlainText
                            text: qsTr("Expected %1").arg(seller.modelData.expectedText)
                        }
                        Label {
                            objectName: "counted"
                            visible: seller.modelData.recorded
                            textFormat: Text.PlainText
                            text: qsTr("Counted %1").arg(seller.modelData.countedText ?? "")
                        }
                        Label {
                            objectName: "difference"
                            visible: seller.modelData.recorded
                            textFormat: Text.PlainText
                            text: qsTr("Difference %1").arg(seller.modelData.differenceWord ?? "")
                            color: sheet.differenceColor(seller.modelData.differenceSign ?? 0)
                            font.bold: true
                        }
                        Button {
                            objectName: seller.modelData.recorded ? "correctCashUp" : "countCashUp"
                            visible: !seller.modelData.recorded || cashUps.canCorrect
                            text: seller.modelData.recorded ? qsTr("Correct") : qsTr("Count") // own text
                            font.capitalization: Font.MixedCase
                            flat: true
                            Accessible.name: (seller.modelData.recorded ? qsTr("Correct %1") : qsTr("Count %1")).arg(seller.modelData.name)
                            onClicked: sheet.choose(seller.modelData, seller.modelData.recorded)
                        }
                        Label {
                            objectName: "cashUpNote"
                            visible: (seller.modelData.note ?? "") !== ""
                            textFormat: Text.PlainText
                            text: seller.modelData.note ?? ""
                            wrapMode: Text.Wrap
                            opacity: 0.75
                            Layout.fillWidth: true
                            Layout.columnSpan: sheet.width >= 640 ? 5 : 2
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "cashUpFormArea"
            visible: sheet.chosen !== null
            spacing: 8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20

            Label {
                textFormat: Text.PlainText
                text: (form.correcting ? qsTr("Correct the cash-up of %1") : qsTr("Cash-up of %1")).arg(sheet.chosen?.name ?? "")
                font.weight: Font.DemiBold
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
            Label {
                textFormat: Text.PlainText
                text: qsTr("Expected %1").arg(form.expectedText)
            }
            FormNumberField {
                objectName: "cashUpCounted"
                field: form.counted
                label: qsTr("Counted")
                Layout.fillWidth: true
            }
            Label {
                objectName: "cashUpDifference"
                visible: form.differenceWord !== ""
                textFormat: Text.PlainText
                text: qsTr("Difference %1").arg(form.differenceWord)
                color: sheet.differenceColor(form.differenceSign)
                font.bold: true
            }
            FormTextField {
                objectName: "cashUpNoteField"
                field: form.note
                label: qsTr("Note")
                minLines: 2
                maxLines: 4
                Layout.fillWidth: true
            }
            FormTextField {
                objectName: "cashUpReason"
                visible: form.correcting
                field: form.reason
                label: qsTr("Reason")
                minLines: 2
                maxLines: 4
                Layout.fillWidth: true
            }
            SubmitButton {
                objectName: "recordCashUp"
                form: form
                text: form.correcting ? qsTr("Correct") : qsTr("Record")
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            objectName: "cashUpHistory"
            visible: cashUps.canSeeHistory
            spacing: 6
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            Layout.bottomMargin: 20

            Label {
                text: qsTr("Last 30 days")
                font.bold: true
            }
            Item {
                visible: cashUps.historyStatus.state !== ListStatus.Shown
                implicitHeight: 60
                Layout.fillWidth: true
                ListStatusView {
                    anchors.fill: parent
                    status: cashUps.historyStatus
                }
            }
            Column {
                spacing: 6
                Layout.fillWidth: true

                Repeater {
                    model: cashUps.history
                    delegate: RowLayout {
                        id: past
                        required property var modelData
                        spacing: 8
                        width: parent ? parent.width : 0
                        Label {
                            textFormat: Text.PlainText
                            text: past.modelData.dayText
                            opacity: 0.7
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: past.modelData.name + " · " + past.modelData.storeName
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: past.modelData.differenceWord ?? ""
                            color: sheet.differenceColor(past.modelData.differenceSign ?? 0)
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
