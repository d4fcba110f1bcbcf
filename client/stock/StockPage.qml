// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Session
import Ovra.Stock

// The stock of the chosen store (or of every store): the shortage button with its
// badge, links to the history and the catalogue, the summary, the searchable cards
// and, for the head and the manager, the transfer and add buttons. StockPageModel
// holds the list and every rule; this page binds and calls.
Page {
    id: page

    // Given to every page by the shell.
    // The card of a sale in the item details' "Sales" tab (see ItemDetailsDialog).
    property Component saleCard: null
    property string location
    property string heading
    property string purpose

    signal openHistory()
    signal openCatalogue()

    objectName: "stockPage"

    Component.onCompleted: stock.open()
    Component.onDestruction: stock.close()

    StockPageModel {
        id: stock
        inventory: Inventory
        stores: Stores
        session: Session
        clock: Clock
    }

    ExportSheet {
        id: exportSheet
        what: "stock"
    }

    header: ToolBar {
        objectName: "stockBar"
        implicitHeight: 40
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                IconButton {
                    id: shortageButton
                    objectName: "shortageButton"
                    anchors.centerIn: parent
                    iconName: "inventory_2"
                    label: qsTr("Inventory Shortage")
                    onClicked: shortageSheet.open()

                    Rectangle {
                        objectName: "shortageBadge"
                        visible: stock.shortageCount !== 0
                        color: "#F44336"
                        radius: height / 2
                        height: 18
                        width: Math.max(18, badgeText.implicitWidth + 8)
                        x: parent.width - width + 2
                        // From the icon's middle up, so it stays inside the 40-pixel bar: the
                        // page's edge would cut a badge set at the taller button's top.
                        y: parent.height / 2 - height
                        Label {
                            id: badgeText
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: stock.shortageCount
                            color: "white"
                            font.pixelSize: 11
                            font.bold: true
                        }
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                IconButton {
                    objectName: "historyButton"
                    anchors.centerIn: parent
                    iconName: "history"
                    label: qsTr("History")
                    onClicked: page.openHistory()
                }
            }
            Item {
                visible: Session.isHeadOrManager
                Layout.fillWidth: true
                Layout.fillHeight: true
                IconButton {
                    objectName: "exportStock"
                    anchors.centerIn: parent
                    iconName: "download"
                    label: qsTr("Export")
                    onClicked: exportSheet.show()
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                IconButton {
                    objectName: "catalogueButton"
                    anchors.centerIn: parent
                    iconName: "category"
                    label: qsTr("Items")
                    onClicked: page.openCatalogue()
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        spacing: 8

        StockSummary {
            objectName: "stockSummary"
            visible: stock.showSummary
            model: stock
            Layout.fillWidth: true
        }

        TextField {
            objectName: "stockSearch"
            placeholderText: qsTr("Search")
            text: stock.list.search
            Accessible.name: qsTr("Search")
            Layout.fillWidth: true
            onTextEdited: stock.list.search = text
        }

        ListView {
            id: list
            objectName: "stockList"
            model: stock.list
            spacing: 8
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            onDragEnded: if (list.verticalOvershoot < -60) stock.refresh(false, true)

            delegate: StockCard {
                width: ListView.view.width
                canSwitchFigure: stock.list.canSwitchFigure
                actionText: qsTr("Change")
                actionIcon: "edit"
                actionColor: "#FFEB3B"
                actionTextColor: "#212121"
                onFigureTapped: stock.list.switchFigure(index)
                onActionTriggered: changeSheet.openFor(storeId, itemId, itemName, storeName, quantityInput, priceInput)
                onDetailsRequested: detailsDialog.openFor(itemId)
            }

            ListStatusView {
                parent: list
                anchors.fill: parent
                status: stock.status
            }
        }
    }

    BusyIndicator {
        objectName: "stockLoading"
        running: stock.loading
        visible: running
        width: 40
        height: 40
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
    }

    footer: StockActionBar {
        visible: stock.showActionBar
        canTransfer: stock.canTransfer
        canAdd: stock.canAdd
        onTransfer: transferSheet.openFor(-1)
        onAdd: addSheet.openFor(-1, -1)
    }

    ShortageSheet {
        id: shortageSheet
        model: stock
        onAddRequested: function (itemId, storeId, storeName) {
            shortageAddSheet.title = qsTr("Add To %1").arg(storeName)
            shortageAddSheet.openFor(itemId, storeId)
        }
        onDetailsRequested: function (itemId) { detailsDialog.openFor(itemId) }
    }

    AddStockSheet {
        id: addSheet
        onClosed: stock.refresh(false, true)
    }

    AddStockSheet {
        id: shortageAddSheet
        objectName: "shortageAddSheet"
        onClosed: stock.refresh(false, true)
    }

    TransferSheet {
        id: transferSheet
        onClosed: stock.refresh(false, true)
    }

    ItemDetailsDialog {
        id: detailsDialog
        saleCard: page.saleCard
    }

    ChangeStockSheet {
        id: changeSheet
        onClosed: stock.refresh(false, true)
    }
}
