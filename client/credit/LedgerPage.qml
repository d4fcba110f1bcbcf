// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Shop
import Ovra.Credit

// One customer's account: what they owe, their sales on credit and payments grouped by
// Ethiopian day with the balance after each, recording a payment, and calling them or
// sending them a reminder through the system's handlers.
Page {
    id: page

    property string location
    property string heading
    property string purpose
    required property int customerId

    objectName: "ledgerPage"

    // The keyboard starts on "Record payment" once the ledger shows a debt to pay.
    property bool keyboardPlaced: false
    // A head or a manager takes a payment back, and restores it; a manager says why.
    readonly property bool canChangePayments: Session.isHeadOrManager
    // The payment being restored: the page's, since reading the ledger again replaces every row.
    property int restoringId: -1

    function confirmDelete(entry) {
        const sheet = deleteSheet.createObject(page, {
            customerId: page.customerId,
            paymentId: entry.entryId,
            amountText: entry.amountText,
            timeText: entry.day + " " + entry.timeText,
            reasonRequired: !Session.isHead
        })
        sheet.closed.connect(sheet.destroy)
        sheet.open()
    }
    function restore(entry) {
        page.restoringId = entry.entryId
        // A refused restore is the server's notice; the ledger stays as it was.
        Credit.undeletePayment(page.customerId, entry.entryId).then(function () {
            page.restoringId = -1
        })
    }

    Component.onCompleted: ledger.open()

    Connections {
        target: ledger
        function onLedgerChanged() {
            if (page.keyboardPlaced || !ledger.owes)
                return
            page.keyboardPlaced = true
            recordButton.forceActiveFocus()
        }
    }

    LedgerModel {
        id: ledger
        credit: Credit
        customerId: page.customerId
        shopName: Stores.chosenStoreName
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 4

            ElidedLabel {
                objectName: "ledgerName"
                text: ledger.name === "" ? qsTr("Ledger") : ledger.name
                font.pixelSize: 22
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            BusyIndicator {
                running: ledger.loading
                visible: running
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
            }
            IconButton {
                objectName: "refreshLedger"
                iconName: "refresh"
                label: qsTr("Refresh")
                onClicked: ledger.refresh()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Pane {
            objectName: "ledgerBalance"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            padding: 12
            background: Rectangle {
                radius: 8
                color: page.Material.dialogColor
            }

            ColumnLayout {
                width: parent.width
                spacing: 8

                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Owes")
                        font.pixelSize: 13
                        opacity: 0.7
                    }
                    ElidedLabel {
                        objectName: "ledgerBalanceText"
                        text: ledger.balanceText
                        font.pixelSize: 22
                        font.bold: true
                        color: ledger.owes ? "#F44336" : page.Material.foreground
                        Layout.fillWidth: true
                    }
                    ElidedLabel {
                        objectName: "ledgerPhone"
                        text: ledger.phonenumber
                        opacity: 0.75
                        Layout.fillWidth: true
                    }
                }

                Flow {
                    spacing: 8
                    Layout.fillWidth: true

                    BusyButton {
                        id: recordButton
                        objectName: "recordPayment"
                        text: qsTr("Record payment")
                        enabled: ledger.owes
                        Accessible.name: qsTr("Record payment from %1").arg(ledger.name)
                        onClicked: paymentSheet.start(page.customerId, ledger.name, ledger.balanceText)
                    }
                    Button {
                        objectName: "callCustomer"
                        flat: true
                        enabled: ledger.canReach
                        Accessible.name: qsTr("Call %1").arg(ledger.name)
                        onClicked: Qt.openUrlExternally(ledger.callAddress)
                        contentItem: RowLayout {
                            spacing: 6
                            Icon {
                                name: "call"
                                size: 20
                            }
                            Label {
                                text: qsTr("Call")
                            }
                        }
                    }
                    Button {
                        objectName: "messageCustomer"
                        flat: true
                        enabled: ledger.canReach
                        Accessible.name: qsTr("Send SMS to %1").arg(ledger.name)
                        onClicked: Qt.openUrlExternally(ledger.messageAddress)
                        contentItem: RowLayout {
                            spacing: 6
                            Icon {
                                name: "sms"
                                size: 20
                            }
                            Label {
                                text: qsTr("Send SMS")
                            }
                        }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "ledgerList"
            model: ledger
            spacing: 4
            topMargin: 6
            bottomMargin: 12
            clip: true
            activeFocusOnTab: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (verticalOvershoot < -64) ledger.refresh()
            ScrollBar.vertical: ScrollBar {}
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: ItemDelegate {
                id: entry

                required property string kind
                required property int entryId
                required property string day
                required property bool firstOfDay
                required property string title
                required property string detail
                required property string amountText
                required property string balanceAfterText
                required property string timeText
                required property bool isDeleted
                required property string note
                required property string summary

                readonly property bool payment: entry.kind === "payment"
                readonly property bool changeable: entry.payment && page.canChangePayments

                objectName: "ledgerEntry-" + entry.kind
                width: ListView.view.width - 24
                x: 12
                // The day's heading rides above its first line, outside the line's frame.
                topInset: entry.firstOfDay ? dayHeading.height : 0
                topPadding: (entry.firstOfDay ? dayHeading.height : 0) + 8
                highlighted: ListView.isCurrentItem && list.activeFocus
                opacity: entry.isDeleted ? 0.55 : 1
                Accessible.name: entry.summary
                // The payment's actions behind the "more" button, a right click, the menu key and Shift+F10.
                Keys.onPressed: function (event) { more.handleKey(event, entry) }

                rightPadding: 12 + (more.visible ? more.width - 4 : 0)

                RowMenuButton {
                    id: more
                    objectName: "ledgerEntryMore"
                    anchors.right: parent.right
                    // Centred on the line's frame, below the day's heading.
                    y: entry.topInset + (entry.height - entry.topInset - height) / 2
                    subject: entry.summary
                    actions: entry.changeable ? [entry.isDeleted ? restoreAction : deleteAction] : []
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: function (point) { more.openAt(entry, point.position.x, point.position.y) }
                }
                Action {
                    id: deleteAction
                    text: qsTr("Delete")
                    onTriggered: page.confirmDelete(entry)
                }
                Action {
                    id: restoreAction
                    text: qsTr("Restore")
                    enabled: page.restoringId < 0
                    onTriggered: page.restore(entry)
                }

                background: Rectangle {
                    radius: 8
                    color: entry.highlighted ? Qt.alpha(page.Material.accent, 0.15) : page.Material.background
                    border.width: 1
                    border.color: Qt.alpha(page.Material.foreground, 0.15)
                }

                Label {
                    id: dayHeading
                    objectName: "ledgerDay"
                    visible: entry.firstOfDay
                    y: 0
                    width: entry.width
                    height: entry.firstOfDay ? implicitHeight : 0
                    topPadding: 10
                    bottomPadding: 4
                    textFormat: Text.PlainText
                    text: entry.day
                    font.pixelSize: 13
                    font.bold: true
                    opacity: 0.7
                }

                contentItem: RowLayout {
                    spacing: 10
                    Icon {
                        name: entry.payment ? "payments" : "shopping_cart"
                        color: entry.payment ? "#4CAF50" : page.Material.foreground
                        opacity: 0.85
                    }
                    ColumnLayout {
                        spacing: 1
                        Layout.fillWidth: true
                        ElidedLabel {
                            text: entry.title
                            font.bold: true
                            font.strikeout: entry.isDeleted
                            Layout.fillWidth: true
                        }
                        ElidedLabel {
                            text: entry.detail
                            font.pixelSize: 12
                            opacity: 0.75
                            Layout.fillWidth: true
                        }
                        ElidedLabel {
                            visible: entry.note !== ""
                            text: entry.note
                            font.pixelSize: 12
                            font.italic: true
                            opacity: 0.75
                            Layout.fillWidth: true
                        }
                    }
                    ColumnLayout {
                        spacing: 1
                        Layout.alignment: Qt.AlignRight
                        Label {
                            textFormat: Text.PlainText
                            text: entry.amountText
                            font.bold: true
                            font.strikeout: entry.isDeleted
                            color: entry.payment ? "#4CAF50" : "#F44336"
                            Layout.alignment: Qt.AlignRight
                        }
                        Label {
                            objectName: "ledgerBalanceAfter"
                            textFormat: Text.PlainText
                            text: entry.balanceAfterText
                            font.pixelSize: 12
                            Layout.alignment: Qt.AlignRight
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: entry.timeText
                            font.pixelSize: 11
                            opacity: 0.6
                            Layout.alignment: Qt.AlignRight
                        }
                    }
                }
            }

            ListStatusView {
                anchors.fill: parent
                status: ledger.status
            }
        }
    }

    PaymentSheet {
        id: paymentSheet
    }
    Component {
        id: deleteSheet
        DeletePaymentSheet {}
    }
}
