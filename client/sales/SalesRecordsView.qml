// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Sales

// The records of one day in four tabs: "Records" and "Deleted" list the sales, "Combined"
// sums them per item, "Sellers" per seller with each seller's own sheet. `changed` asks
// the day's owner to read the day again after a card deleted or restored a sale.
Page {
    id: view

    // Null until the day's owner has made it; the tabs stay empty until then.
    required property SalesRecordsSheet sheet

    signal changed()

    objectName: "salesRecordsView"
    implicitWidth: 420
    // Fills a sheet 0.9 of the window high (less its title row) unless given a height.
    implicitHeight: Window.height > 0 ? Window.height * 0.9 - 64 : 600
    padding: 0
    background: null

    header: TabBar {
        id: tabs
        objectName: "recordsTabs"
        Material.background: view.Material.dialogColor

        Repeater {
            model: [QT_TR_NOOP("Records"), QT_TR_NOOP("Combined"), QT_TR_NOOP("Deleted"), QT_TR_NOOP("Sellers")]
            delegate: TabButton {
                required property string modelData
                objectName: "tab-" + modelData
                text: qsTr(modelData) // own text
                font.capitalization: Font.MixedCase
                Accessible.name: qsTr(modelData)
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        // Records
        SaleListTab {
            objectName: "recordsTab"
            list: view.sheet?.records ?? null
            delegate: SaleCard {
                sheets: saleSheets
            }
        }

        // Combined
        SaleListTab {
            objectName: "combinedTab"
            list: view.sheet?.combined ?? null
            delegate: ItemTotalCard {
                showProfit: view.sheet?.combined?.showProfit ?? false
            }
        }

        // Deleted
        SaleListTab {
            objectName: "deletedTab"
            list: view.sheet?.deleted ?? null
            delegate: DeletedSaleCard {
                sheets: saleSheets
            }
        }

        // Sellers
        ColumnLayout {
            objectName: "sellersTab"
            spacing: 4

            Label {
                text: qsTr("Sellers")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                Layout.leftMargin: 16
                Layout.topMargin: 12
            }
            ListView {
                id: sellerList
                objectName: "sellerList"
                model: view.sheet?.sellers ?? null
                clip: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                ScrollBar.vertical: ScrollBar {}

                ListStatusView {
                    parent: sellerList
                    anchors.fill: parent
                    status: view.sheet?.sellers?.status ?? null
                }

                delegate: ItemDelegate {
                    id: seller
                    required property int index
                    required property string name
                    required property string subtitle
                    objectName: "seller-" + seller.name
                    width: ListView.view.width
                    Accessible.name: seller.name + ", " + seller.subtitle
                    contentItem: RowLayout {
                        spacing: 16
                        Icon {
                            name: "person"
                            opacity: 0.75
                        }
                        ColumnLayout {
                            spacing: 0
                            Layout.fillWidth: true
                            Label {
                                textFormat: Text.PlainText
                                text: seller.name
                                font.pixelSize: 16
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: seller.subtitle
                                font.pixelSize: 13
                                opacity: 0.7
                                Layout.fillWidth: true
                            }
                        }
                    }
                    onClicked: {
                        const sales = view.sheet?.sellerSheet(seller.index)
                        if (!sales)
                            return
                        const opened = sellerSheet.createObject(view, { name: seller.name, sales: sales })
                        opened.closed.connect(opened.destroy)
                        opened.open()
                    }
                }
            }
        }
    }

    // The cards' sheets live as long as the view: a new day list replaces the cards under them.
    SaleSheets {
        id: saleSheets
        onChanged: {
            view.changed()
            Sales.refreshStock(true)
        }
    }

    Component {
        id: sellerSheet
        TitledSheet {
            id: opened
            required property string name
            required property SaleListModel sales
            objectName: "sellerSheet"
            title: qsTr("Sales of %1").arg(opened.name)
            maxHeightRatio: 0.7

            SellerSalesView {
                width: parent.width
                sales: opened.sales
                sheets: saleSheets
            }
        }
    }
}
