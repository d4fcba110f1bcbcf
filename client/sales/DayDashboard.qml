// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Sales
import Ovra.Session
import Ovra.Storage

// One day of the sales page: the greeting on today's tab, the summary cards, the two
// latest sales with the button to the day's records, the sellers for a head, and the sale
// form at the bottom. Pulling the list down reads the day again from the server.
// DayDashboardModel holds the day list and every rule; this view binds and calls.
Item {
    id: dashboard

    // The stock's sheets over an item the form sells, lent by the shell.
    required property Component itemSheets
    required property var day
    readonly property alias model: board
    readonly property alias recordsSheet: recordsSheet
    readonly property alias cashUpSheet: cashUpSheet
    readonly property SaleForm saleForm: formLoader.object as SaleForm

    objectName: "dayDashboard"

    Component.onCompleted: board.open()
    Component.onDestruction: board.close()

    BreakpointValue {
        id: cardsPerRow
        windowWidth: dashboard.width
        fallback: 2
        at640: 4
    }

    ColumnLayout {
        id: dashboardColumn
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 6

        Flickable {
            id: list
            objectName: "dashboardList"
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 16
            boundsBehavior: Flickable.DragOverBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Pulled down past the top and let go: the day from the server.
            onDragEnded: if (contentY < -70) board.reload(true, false)

            ColumnLayout {
                id: content
                width: list.width
                spacing: 8

                RowLayout {
                    objectName: "greeting"
                    visible: board.isToday
                    spacing: 6
                    Layout.topMargin: 8
                    Label {
                        textFormat: Text.PlainText
                        text: board.greeting
                        font.family: "Diary"
                        font.pixelSize: 20
                    }
                    AnimatedImage {
                        source: "qrc:/assets/images/wave_hand.gif"
                        Layout.preferredHeight: 25
                        Layout.preferredWidth: 25
                        fillMode: Image.PreserveAspectFit
                        Accessible.ignored: true
                    }
                }

                Flow {
                    id: cards
                    objectName: "summaryCards"
                    spacing: 8
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    readonly property real cardWidth: cardsPerRow.value === 2 ? (width - 11) / 2 : (width - 50) / 4

                    DayDashboardCard {
                        objectName: "profitCard"
                        visible: board.head
                        width: cards.cardWidth
                        label: board.profitLabel
                        value: board.profitText
                        negative: board.profitNegative
                        shown: board.profitVisible
                        onToggled: board.toggleProfit()
                    }
                    DayDashboardCard {
                        objectName: "cashCard"
                        width: cards.cardWidth
                        label: qsTr("Cash")
                        value: board.cashText
                        shown: board.cashVisible
                        onToggled: board.toggleCash()
                    }
                    Pane {
                        objectName: "typesCard"
                        width: cards.cardWidth
                        padding: 10
                        Material.elevation: 1
                        RowLayout {
                            anchors.fill: parent
                            DayDashboardFigure {
                                objectName: "typesFigure"
                                label: qsTr("Types")
                                value: board.typesText
                                Layout.fillWidth: true
                            }
                            DayDashboardFigure {
                                objectName: "quantityFigure"
                                label: qsTr("Quantity")
                                value: board.quantityText
                                Layout.fillWidth: true
                            }
                        }
                    }
                    Pane {
                        objectName: "creditCard"
                        visible: board.showCredit
                        width: cards.cardWidth
                        padding: 10
                        Material.elevation: 1
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTr("Credit given %1, payments %2").arg(board.creditGivenText).arg(board.paymentsText)
                        TapHandler {
                            onDoubleTapped: board.toggleCash()
                        }
                        RowLayout {
                            anchors.fill: parent
                            DayDashboardFigure {
                                objectName: "creditGivenFigure"
                                label: qsTr("Credit")
                                value: board.creditGivenText
                                Layout.fillWidth: true
                            }
                            DayDashboardFigure {
                                objectName: "paymentsFigure"
                                label: qsTr("Payments")
                                value: board.paymentsText
                                Layout.fillWidth: true
                            }
                        }
                    }
                    DayDashboardCard {
                        objectName: "percentageCard"
                        visible: board.head
                        width: cards.cardWidth
                        label: qsTr("Percentage")
                        value: board.percentageText
                        negative: board.percentageNegative
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        objectName: "latestLabel"
                        visible: board.hasSales
                        text: qsTr("Lastest sales")
                        opacity: 0.6
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "cashUpButton"
                        text: qsTr("Cash-up")
                        flat: true
                        visible: board.hasStores
                        Accessible.name: text
                        onClicked: cashUpSheet.show()
                        contentItem: RowLayout {
                            spacing: 6
                            Icon {
                                name: "point_of_sale"
                                size: 18
                                color: dashboard.Material.accent
                            }
                            Label {
                                text: qsTr("Cash-up")
                                color: dashboard.Material.accent
                            }
                        }
                    }
                    Button {
                        objectName: "recordsButton"
                        text: board.recordsText
                        icon.source: ""
                        flat: true
                        Accessible.name: text
                        onClicked: recordsSheet.show()
                        contentItem: RowLayout {
                            spacing: 6
                            Icon {
                                name: "receipt_long"
                                size: 18
                                color: dashboard.Material.accent
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: board.recordsText
                                color: dashboard.Material.accent
                            }
                        }
                    }
                }

                ListView {
                    objectName: "latestSales"
                    model: board.latest
                    interactive: false
                    spacing: 10
                    implicitHeight: contentHeight
                    Layout.fillWidth: true
                    Layout.bottomMargin: count > 0 ? 10 : 0
                    delegate: SaleCard {
                        sheets: saleSheets
                    }
                }

                ColumnLayout {
                    objectName: "sellersStrip"
                    visible: board.showSellers
                    spacing: 4
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Sellers")
                        font.bold: true
                    }
                    Flickable {
                        contentWidth: sellersRow.implicitWidth
                        implicitHeight: sellersRow.implicitHeight
                        flickableDirection: Flickable.HorizontalFlick
                        clip: true
                        Layout.fillWidth: true
                        Row {
                            id: sellersRow
                            spacing: 6
                            Repeater {
                                model: board.sellers
                                delegate: Pane {
                                    id: seller
                                    required property var modelData
                                    padding: 6
                                    Material.elevation: 1
                                                Row {
                                        spacing: 6
                                        Label {
                                            textFormat: Text.PlainText
                                            text: seller.modelData.name
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                        Label {
                                            textFormat: Text.PlainText
                                            text: seller.modelData.badge
                                            color: "white"
                                            font.pixelSize: 11
                                            padding: 3
                                            leftPadding: 6
                                            rightPadding: 6
                                            background: Rectangle {
                                                radius: height / 2
                                                color: dashboard.Material.primary
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // The form comes last in the column; an instantiator makes it bound to this file.
        Instantiator {
            id: formLoader
            model: board.hasStores ? 1 : 0
            delegate: SaleForm {
                parent: dashboardColumn
                Layout.fillWidth: true
                Layout.bottomMargin: 6
                itemSheets: dashboard.itemSheets
                saleDay: dashboard.day
                onRecorded: board.reload(true, false)
            }
        }
    }

    // The loading indicator floats where a floating button would.
    Rectangle {
        objectName: "dayLoading"
        visible: board.loading
        width: 40
        height: 40
        radius: 20
        color: dashboard.Material.primary
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: (dashboard.saleForm ? dashboard.saleForm.height : 0) + 24
        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            padding: 0
            running: board.loading
            Material.accent: "white"
        }
    }

    SaleSheets {
        id: saleSheets
        onChanged: board.reloadAfterCardChange()
    }

    DayDashboardRecords {
        id: recordsSheet
        board: board
    }

    CashUpSheet {
        id: cashUpSheet
        day: board.dayKey
    }

    // Last, so the views that show its models go before it.
    DayDashboardModel {
        id: board
        sales: Sales
        stores: Stores
        settings: Settings
        session: Session
        clock: Clock
        credit: Credit
        day: dashboard.day
    }
}
