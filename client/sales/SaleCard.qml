// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit
import Ovra.Sales

// One live sale: shop, seller and time over item, quantity × unit price and total. Its
// own seller slides it open to delete it; a head taps it for the details. `changed`
// tells the list to read the day again once the delete sheet has closed.
SwipeDelegate {
    id: card

    // One row of a SaleListModel, by its role names.
    required property var model
    required property SalesService salesService

    signal changed()

    objectName: "saleCard-" + card.model?.itemName
    width: ListView.view ? ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin : implicitWidth
    padding: 12
    swipe.enabled: card.model?.own ?? false
    Accessible.name: card.model?.itemName + ", " + card.model?.quantity + " × " + card.model?.unitPrice + ", "
                     + card.model?.totalPrice

    // A sheet outlives a card that a fresh day list replaces, so it is given the row's values.
    function openSheet(component) {
        const sheet = component.createObject(card.ListView.view ?? card, { sale: SaleRows.copy(card.model) })
        sheet.closed.connect(sheet.destroy)
        return sheet
    }

    onClicked: {
        if (card.swipe.position !== 0)
            card.swipe.close()
        else if (card.model?.canOpen)
            card.openSheet(detailsSheet).open()
    }

    background: Rectangle {
        radius: 8
        color: card.Material.dialogColor
        border.width: 1
        border.color: Qt.alpha(card.Material.foreground, 0.12)

        Rectangle {
            objectName: "ownStripe"
            visible: card.model?.own ?? false
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            width: 2
            color: Qt.alpha(card.Material.primary, 0.5)
        }
    }

    contentItem: SaleLines {
        sale: card.model
    }

    swipe.right: BusySwipeAction {
        objectName: "deleteSaleAction"
        x: card.width - width
        width: card.width / 2
        height: card.height
        text: "Delete"
        iconName: "delete"
        fill: "#FE4A49"
        Accessible.name: "Delete " + card.model?.itemName
        onClicked: {
            card.swipe.close()
            const sheet = card.openSheet(deleteSheet)
            sheet.finished.connect(card.changed)
            sheet.open()
        }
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
                    text: sheet.sale.sellerFullName
                    font.pixelSize: 15
                    height: 48
                    verticalAlignment: Text.AlignVCenter
                }
            ]
            SaleDetails {
                sale: sheet.sale
                width: parent.width
            }
        }
    }

    Component {
        id: deleteSheet
        DeleteSaleSheet {
            salesService: card.salesService
        }
    }
}
