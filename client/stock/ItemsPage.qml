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

// "Items": the catalogue with a search box, pulled down or the reload button to
// refresh. A head adds items with the plus button and slides a card to add stock,
// edit or delete it; a tap on a card opens the item's details. The list, the search
// and what each member may do are ItemsModel's.
Page {
    id: page

    // Handed in by the shell to every page.
    // The card of a sale in the item details' "Sales" tab (see ItemDetailsDialog).
    property Component saleCard: null
    property string location
    property string heading
    property string purpose

    // A sheet or dialog of this page, for the screenshots.
    readonly property alias addSheet: addSheet
    readonly property alias editSheet: editSheet
    readonly property alias detailsDialog: detailsDialog

    objectName: "itemsPage"
    title: qsTr("Items")

    Component.onCompleted: itemsModel.refresh(true)

    ItemsModel {
        id: itemsModel
        service: Items
        session: Session
        stores: Stores
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Label {
                textFormat: Text.PlainText
                text: page.title
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Text.ElideRight
                Layout.leftMargin: 16
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "reloadItems"
                iconName: "refresh"
                label: qsTr("Reload")
                onClicked: itemsModel.refresh(false)
            }
            IconButton {
                objectName: "addItem"
                visible: itemsModel.canManage
                iconName: "add"
                label: qsTr("Add New Item")
                onClicked: addSheet.open()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        TextField {
            id: searchBox
            objectName: "itemSearch"
            placeholderText: qsTr("Search")
            Accessible.name: qsTr("Search")
            inputMethodHints: Qt.ImhNoPredictiveText
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            onTextChanged: itemsModel.search = text
        }

        ListView {
            id: list
            objectName: "itemList"
            model: itemsModel
            spacing: 8
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 12
            rightMargin: 12
            bottomMargin: 72
            // Pulled down past its top and let go: a refresh.
            onDragEnded: if (list.verticalOvershoot < -64) itemsModel.refresh(false)

            ListStatusView {
                parent: list
                anchors.fill: parent
                anchors.bottomMargin: list.bottomMargin
                status: itemsModel.status
            }

            delegate: ItemCard {
                id: card

                required property int index
                required property int itemId
                required property var record

                width: list.width - list.leftMargin - list.rightMargin
                canManage: itemsModel.canManage
                canAddStock: itemsModel.canAddStock
                onClicked: detailsDialog.openFor(card.itemId)
                onAddStock: page.addStockFor(card.itemId)
                onEdit: {
                    editSheet.title = qsTr("Edit '%1'").arg(card.name)
                    editSheet.startEdit(card.record)
                }
                onRemove: page.confirmDelete(card.itemId, card.name)
            }
        }
    }

    BusyIndicator {
        objectName: "itemsLoading"
        running: itemsModel.loading
        visible: running
        width: 40
        height: 40
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
    }

    function addStockFor(itemId) {
        addStockSheet.openFor(itemId, -1)
    }

    function confirmDelete(itemId, name) {
        deleteDialog.itemId = itemId
        deleteDialog.answeredOnce = false
        deleteDialog.title = qsTr("Delete `%1`").arg(name)
        deleteDialog.message = qsTr("All data related to '%1' will be dismissed!").arg(name)
        deleteDialog.open()
    }

    AddItemSheet {
        id: addSheet
        onClosed: itemsModel.refresh(false)
    }

    EditItemSheet {
        id: editSheet
        onClosed: itemsModel.refresh(false)
    }

    AddStockSheet {
        id: addStockSheet
        // The stock list follows silently, not awaited.
        onClosed: Inventory.refetch(true)
    }

    ConfirmDialog {
        id: deleteDialog

        property int itemId: -1
        property bool answeredOnce: false

        objectName: "deleteItemDialog"
        confirmColor: "#F44336"
        messageColor: "#F44336"
        onAnswered: function (confirmed) {
            deleteDialog.answeredOnce = true
            itemsModel.answerDelete(deleteDialog.itemId, confirmed)
        }
        // Closed without an answer counts as "Cancel": the list is refreshed all the same.
        onClosed: if (!deleteDialog.answeredOnce) itemsModel.answerDelete(deleteDialog.itemId, false)
    }

    ItemDetailsDialog {
        id: detailsDialog
        saleCard: page.saleCard
    }
}
