// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Session
import Ovra.Stock

// Everything about one item, in tabs: its stock per store, its movements, the yearly
// graph (head only), its sales by day and its description. The item shows from the
// cache at once; the reload button, an edit or a stock change fetch it again.
Page {
    id: page

    required property int itemId
    // Made with the sale as `sale` for each sale of the "Sales" tab; plain rows without it.
    property Component saleCard: null
    // The kind of tab shown; only its contents are built, anew each time it is shown.
    readonly property string shownTab: {
        const name = details.tabs[tabs.currentIndex] ?? ""
        if (name === "")
            return ""
        return ["Inventory", "Movements", "Graph", "Sales"].includes(name) ? name : "Description"
    }

    objectName: "itemDetailsPage"
    background: null

    Component.onCompleted: details.load(false)

    ItemDetailsModel {
        id: details
        service: ItemDetails
        session: Session
        stores: Stores
        itemId: page.itemId
    }

    header: TabBar {
        id: tabs
        objectName: "itemTabs"
        background: null

        Repeater {
            model: details.tabs
            TabButton {
                required property string modelData
                // On a narrow window the five tabs fit side by side with tighter padding and
                // a smaller font, so none is cut at the edge.
                readonly property bool narrow: tabs.width < 520
                objectName: "tab-" + modelData
                // The model names each tab in English, its key; the tab shows it translated.
                text: qsTranslate("ItemDetailsModel", modelData) // own text
                leftPadding: narrow ? 4 : 12
                rightPadding: narrow ? 4 : 12
                font.pixelSize: narrow ? 13 : 14
                width: narrow ? implicitWidth : Math.max(implicitWidth, tabs.width / Math.max(1, tabs.count))
            }
        }
    }

    Label {
        objectName: "itemNotLoaded"
        visible: !details.loaded
        anchors.centerIn: parent
        text: qsTr("Item Data Not Loaded")
    }

    ColumnLayout {
        visible: details.loaded
        anchors.fill: parent
        spacing: 0

        RowLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 4

            Label {
                objectName: "itemDetailsName"
                textFormat: Text.PlainText
                text: details.name
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "reloadItemDetails"
                iconName: "refresh"
                label: qsTr("Reload")
                onClicked: details.load(true)
            }
            IconButton {
                objectName: "editItemDetails"
                visible: details.canEdit
                iconName: "edit"
                label: qsTr("Edit")
                onClicked: editSheet.startEdit(details.record)
            }
        }

        // Each tab is built when it is shown, so the graph starts at this year every time.
        // Instantiators, unlike loaders, make components bound to this file.
        Item {
            id: tabArea
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    BusyIndicator {
        objectName: "itemDetailsLoading"
        running: details.loading
        visible: running
        width: 40
        height: 40
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
    }

    Instantiator {
        model: page.shownTab === "Inventory" ? [details.tabs] : []
        delegate: ColumnLayout {
            parent: tabArea
            anchors.fill: parent
            spacing: 8

            RowLayout {
                visible: details.canMoveStock
                spacing: 8
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16

                Button {
                    objectName: "transferButton"
                    visible: details.showTransfer
                    text: qsTr("TRANSFER")
                    Material.foreground: "white"
                    background: Rectangle {
                        implicitHeight: 40
                        radius: 6
                        color: "#E91E63"
                    }
                    Layout.fillWidth: true
                    onClicked: transferSheet.openFor(page.itemId)
                }
                Button {
                    objectName: "addStockButton"
                    text: qsTr("ADD")
                    Material.foreground: "white"
                    background: Rectangle {
                        implicitHeight: 40
                        radius: 6
                        color: "#3F51B5"
                    }
                    Layout.fillWidth: true
                    onClicked: addStockSheet.openFor(page.itemId, -1)
                }
            }

            ListView {
                id: itemStockList
                objectName: "itemStockList"
                model: details.stock
                spacing: 8
                clip: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                leftMargin: 16
                rightMargin: 16
                bottomMargin: 16

                ListStatusView {
                parent: itemStockList
                anchors.fill: parent
                status: details.stockStatus
            }

            delegate: Rectangle {
                    id: stockRow

                    required property string storeName
                    required property string quantityText
                    required property string priceText
                    required property bool updatedToday

                    width: ListView.view.width - 32
                    implicitHeight: stockColumn.implicitHeight + 24
                    radius: 8
                    color: page.Material.dialogColor
                    border.width: stockRow.updatedToday ? 1.5 : 1
                    border.color: stockRow.updatedToday ? page.Material.accent : Qt.alpha(page.Material.foreground, 0.12)

                    ColumnLayout {
                        id: stockColumn
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 6

                        Label {
                            textFormat: Text.PlainText
                            text: stockRow.storeName
                            font.pixelSize: 18
                            font.bold: true
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        RowLayout {
                            spacing: 12
                            Layout.fillWidth: true
                            ColumnLayout {
                                spacing: 0
                                Layout.fillWidth: true
                                Label { text: qsTr("Quantity"); opacity: 0.7; font.pixelSize: 13 }
                                Label { text: stockRow.quantityText; font.pixelSize: 16 }
                            }
                            ColumnLayout {
                                spacing: 0
                                Layout.fillWidth: true
                                Label { text: qsTr("Price"); opacity: 0.7; font.pixelSize: 13 }
                                Label { text: stockRow.priceText; font.pixelSize: 16 }
                            }
                        }
                    }
                }
            }
        }
    }

    Instantiator {
        model: page.shownTab === "Movements" ? [details.tabs] : []
        delegate: ListView {
            id: itemMovementList
            parent: tabArea
            anchors.fill: parent
            objectName: "itemMovementList"
            model: details.movements
            spacing: 8
            clip: true
            leftMargin: 16
            rightMargin: 16
            bottomMargin: 16

            ListStatusView {
                parent: itemMovementList
                anchors.fill: parent
                status: details.movementsStatus
            }

            delegate: MovementCard {
                id: movementCard
                width: ListView.view.width - 32
                onClicked: movementDetails.showFor(movementCard)
            }
        }
    }

    Instantiator {
        model: page.shownTab === "Graph" ? [details.tabs] : []
        delegate: Flickable {
            parent: tabArea
            anchors.fill: parent
            contentHeight: graphView.implicitHeight + 24
            clip: true
            Component.onCompleted: details.graph.currentYear()

            ItemGraphView {
                id: graphView
                objectName: "itemGraph"
                graph: details.graph
                x: 12
                width: parent.width - 24
            }
        }
    }

    Instantiator {
        model: page.shownTab === "Sales" ? [details.tabs] : []
        delegate: ListView {
            id: itemSalesList
            parent: tabArea
            anchors.fill: parent
            objectName: "itemSalesList"
            model: details.sales
            spacing: 8
            clip: true
            leftMargin: 16
            rightMargin: 16
            bottomMargin: 16

            ListStatusView {
                parent: itemSalesList
                anchors.fill: parent
                status: details.salesStatus
            }

            // A day's heading, the sale card the page was handed, or a plain row.
            delegate: Item {
                id: saleRow

                required property bool heading
                required property string title
                required property string quantityText
                required property string totalText
                required property string timeText
                required property string storeName
                required property var sale

                width: ListView.view.width - 32
                implicitHeight: childrenRect.height

                Instantiator {
                    model: saleRow.heading ? 1 : 0
                    delegate: DayChip {
                        parent: saleRow
                        width: saleRow.width
                        text: saleRow.title
                    }
                }

                Instantiator {
                    model: !saleRow.heading && page.saleCard ? 1 : 0
                    delegate: page.saleCard
                    onObjectAdded: function (index, card) {
                        card.parent = saleRow
                        card.width = Qt.binding(function () { return saleRow.width })
                        card.sale = saleRow.sale
                        // A deleted sale leaves the item's list and its stock.
                        card.changed.connect(function () {
                            details.load(true)
                            Inventory.refetch(true)
                        })
                    }
                }

                Instantiator {
                    model: !saleRow.heading && !page.saleCard ? 1 : 0
                    delegate: SaleRow {
                        parent: saleRow
                        width: saleRow.width
                        itemName: saleRow.title
                        quantityText: saleRow.quantityText
                        totalText: saleRow.totalText
                        timeText: saleRow.timeText
                        storeName: saleRow.storeName
                    }
                }
            }
        }
    }

    Instantiator {
        model: page.shownTab === "Description" ? [details.tabs] : []
        delegate: ScrollView {
            parent: tabArea
            anchors.fill: parent
            objectName: "itemDescription"
            clip: true
            contentWidth: availableWidth

            TextEdit {
                objectName: "itemDescriptionText"
                width: parent.width
                leftPadding: 16
                rightPadding: 16
                topPadding: 8
                bottomPadding: 16
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.RichText
                text: details.descriptionHtml
                color: page.Material.foreground
                selectionColor: page.Material.accent
                Accessible.name: qsTr("Description")
                // Links open only here, on the member's click, and only for http and https.
                onLinkActivated: function (link) { details.openLink(link) }
                HoverHandler {
                    cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                }
            }
        }
    }

    MovementDetails {
        id: movementDetails
    }

    TransferSheet {
        id: transferSheet
        onClosed: details.load(true)
    }

    AddStockSheet {
        id: addStockSheet
        onClosed: details.load(true)
    }

    EditItemSheet {
        id: editSheet
        title: details.editTitle
        onClosed: details.load(true)
    }
}
