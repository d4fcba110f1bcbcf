// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

import Ovra.Kit
import Ovra.Sales

// The sheets a sale card opens: a live sale's details, its "Delete Sale" sheet, and a
// deleted sale's details, each given a copy of the card's row. They belong to the list's
// owner, not to the card: a fresh day list replaces every card (the delete itself reads
// the day again), and a sheet must never call back into a card that is gone. A sheet
// goes with its owner. `changed` follows a delete sheet's closing and a restore, with
// the sale's id, so the owner can read its list again.
Item {
    id: sheets

    signal changed(var saleId)
    // A restore has been answered, whether the server took it or not.
    signal restoreFinished(var saleId)

    visible: false

    function openDetails(row) {
        return sheets.show(detailsSheet, row)
    }
    function openDeletedDetails(row) {
        return sheets.show(deletedDetailsSheet, row)
    }
    function confirmDelete(row) {
        const sheet = sheets.show(deleteSheet, row)
        const saleId = row?.saleId
        sheet.finished.connect(function () { sheets.changed(saleId) })
        return sheet
    }
    function restore(row) {
        const saleId = row?.saleId
        // A failed restore changes nothing on the server, yet the list is read again either way.
        Sales.undeleteSale(row?.saleDay, saleId).then(function () {
            sheets.restoreFinished(saleId)
            sheets.changed(saleId)
        })
    }

    function show(component, row) {
        const sheet = component.createObject(sheets, { sale: SaleRows.copy(row) })
        sheet.closed.connect(sheet.destroy)
        sheet.open()
        return sheet
    }

    Component {
        id: detailsSheet
        TitledSheet {
            id: sheet
            required property var sale
            objectName: "saleDetailsSheet"
            title: sheet.sale.detailsTitle
            actions: [
                Label {
                    textFormat: Text.PlainText
                    text: sheet.sale.sellerFullName
                    font.pixelSize: 15
                    height: 48
                    verticalAlignment: Text.AlignVCenter
                }
            ]
            Column {
                width: parent.width
                spacing: 4
                bottomPadding: 12

                SaleDetails {
                    sale: sheet.sale
                    width: parent.width
                }
                Button {
                    objectName: "printReceiptButton"
                    text: qsTr("Print receipt")
                    Accessible.name: qsTr("Print receipt")
                    flat: true
                    x: 12
                    // While a receipt is being printed, so a second press does not print it twice.
                    enabled: !Receipts.printing
                    onClicked: Receipts.printSale(sheet.sale.saleDay, sheet.sale.saleId)
                }
            }
        }
    }

    Component {
        id: deletedDetailsSheet
        TitledSheet {
            id: sheet
            required property var sale
            objectName: "deletedSaleDetailsSheet"
            title: sheet.sale.detailsTitle
            actions: [
                Label {
                    textFormat: Text.PlainText
                    text: sheet.sale.sellerFullName
                    font.pixelSize: 15
                    height: 48
                    verticalAlignment: Text.AlignVCenter
                }
            ]
            DeletedSaleDetails {
                sale: sheet.sale
                width: parent.width
            }
        }
    }

    Component {
        id: deleteSheet
        DeleteSaleSheet {}
    }
}
