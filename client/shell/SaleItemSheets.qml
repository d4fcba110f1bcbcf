// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick

import Ovra.Session
import Ovra.Shop
import Ovra.Stock

// The stock's sheets that the sale form opens over the item it sells: add stock, edit the
// item, its details. The sales pages do not know the stock's, so the shell lends them these,
// as it lends the stock pages the sales' card. Holds only popups, which show on the overlay.
Item {
    id: host

    required property Component saleCard

    // The add-stock sheet closed: the form reads its stock again.
    signal stockSheetClosed()

    function addStock(itemId, storeId, title) {
        addSheet.title = title
        addSheet.openFor(itemId, storeId)
    }
    function editItem(item, title) {
        editSheet.title = title
        editSheet.startEdit(item)
    }
    function showDetails(itemId) {
        detailsDialog.openFor(itemId)
    }

    visible: false

    AddStockSheet {
        id: addSheet
        objectName: "saleAddStockSheet"
        onClosed: host.stockSheetClosed()
    }
    EditItemSheet {
        id: editSheet
        objectName: "saleEditItemSheet"
    }
    ItemDetailsDialog {
        id: detailsDialog
        objectName: "saleItemDetails"
        saleCard: host.saleCard
    }
}
