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

// "Loans": every customer who owes money, the longest owed first, with the total owed at
// the top and a search by name or phone number. A row opens the customer's ledger. From the
// keyboard: type in the search, Up and Down mark a row, Enter opens it.
Page {
    id: page

    property string location
    property string heading
    property string purpose

    signal openLedger(int customerId)

    objectName: "loansPage"

    Component.onCompleted: {
        loans.open()
        searchField.forceActiveFocus()
    }

    function openCurrent() {
        const customerId = loans.customerIdAt(list.currentIndex)
        if (customerId >= 0)
            page.openLedger(customerId)
    }

    LoansModel {
        id: loans
        credit: Credit
        clock: Clock
        search: searchField.text
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 4

            Label {
                text: qsTr("Loans")
                font.pixelSize: 22
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            BusyIndicator {
                running: loans.loading
                visible: running
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
            }
            IconButton {
                objectName: "refreshLoans"
                iconName: "refresh"
                label: qsTr("Refresh")
                onClicked: loans.refresh()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Pane {
            objectName: "loansTotal"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            padding: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Total owed, %1, %2").arg(loans.totalText).arg(loans.countText)
            background: Rectangle {
                radius: 8
                color: page.Material.dialogColor
            }

            RowLayout {
                width: parent.width
                spacing: 12
                Icon {
                    name: "handshake"
                    opacity: 0.8
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Total owed")
                        font.pixelSize: 13
                        opacity: 0.7
                    }
                    ElidedLabel {
                        objectName: "loansTotalText"
                        text: loans.totalText
                        font.pixelSize: 22
                        font.bold: true
                        Layout.fillWidth: true
                    }
                }
                Label {
                    objectName: "loansCount"
                    textFormat: Text.PlainText
                    text: loans.countText
                    font.pixelSize: 13
                    opacity: 0.7
                }
            }
        }

        TextField {
            id: searchField
            objectName: "loansSearch"
            placeholderText: qsTr("Search name or phone")
            Accessible.name: qsTr("Search loans")
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            onTextChanged: list.currentIndex = 0
            Keys.onDownPressed: list.incrementCurrentIndex()
            Keys.onUpPressed: list.decrementCurrentIndex()
            onAccepted: page.openCurrent()
        }

        ListView {
            id: list
            objectName: "loansList"
            model: loans
            spacing: 6
            topMargin: 6
            bottomMargin: 12
            clip: true
            activeFocusOnTab: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (verticalOvershoot < -64) loans.refresh()
            ScrollBar.vertical: ScrollBar {}
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: ItemDelegate {
                id: row

                required property int index
                required property int customerId
                required property string name
                required property string phonenumber
                required property string balanceText
                required property string ageText
                required property string sinceText
                required property string summary

                objectName: "loan-" + row.name
                width: ListView.view.width - 24
                x: 12
                highlighted: ListView.isCurrentItem && (list.activeFocus || searchField.activeFocus)
                Accessible.name: row.summary
                onClicked: page.openLedger(row.customerId)
                Keys.onReturnPressed: page.openLedger(row.customerId)
                Keys.onEnterPressed: page.openLedger(row.customerId)

                background: Rectangle {
                    radius: 8
                    color: row.highlighted ? Qt.alpha(page.Material.accent, 0.15) : page.Material.background
                    border.width: 1
                    border.color: Qt.alpha(page.Material.foreground, 0.2)
                }

                contentItem: RowLayout {
                    spacing: 12
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true
                        ElidedLabel {
                            text: row.name
                            font.pixelSize: 17
                            font.weight: Font.Bold
                            Layout.fillWidth: true
                        }
                        ElidedLabel {
                            text: row.phonenumber
                            font.pixelSize: 13
                            opacity: 0.75
                            Layout.fillWidth: true
                        }
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.alignment: Qt.AlignRight
                        Label {
                            objectName: "loanBalance"
                            textFormat: Text.PlainText
                            text: row.balanceText
                            font.pixelSize: 17
                            font.bold: true
                            color: "#F44336"
                            Layout.alignment: Qt.AlignRight
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: row.ageText + (row.sinceText === "" ? "" : " • " + row.sinceText)
                            font.pixelSize: 12
                            opacity: 0.7
                            Layout.alignment: Qt.AlignRight
                        }
                    }
                }
            }

            ListStatusView {
                anchors.fill: parent
                status: loans.status
            }
        }
    }
}
