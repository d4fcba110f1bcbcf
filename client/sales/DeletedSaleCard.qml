// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit
import Ovra.Sales

// One deleted sale, as a live sale's card without the creation day. Its own seller
// slides it open to restore it; a head taps it for the details with the delete reason.
// `changed` tells the list to read the day again once a restore has finished.
SwipeDelegate {
    id: card

    // One row of a SaleListModel, by its role names.
    required property var model
    required property SalesService salesService

    signal changed()

    objectName: "deletedSaleCard-" + card.model?.itemName
    width: ListView.view ? ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin : implicitWidth
    padding: 12
    swipe.enabled: card.model?.own ?? false
    Accessible.name: card.model?.itemName + ", " + card.model?.quantity + " × " + card.model?.unitPrice + ", "
                     + card.model?.totalPrice

    onClicked: {
        if (card.swipe.position !== 0) {
            card.swipe.close()
        } else if (card.model?.canOpen) {
            const sheet = detailsSheet.createObject(card.ListView.view ?? card, { sale: SaleRows.copy(card.model) })
            sheet.closed.connect(sheet.destroy)
            sheet.open()
        }
    }

    background: Rectangle {
        radius: 8
        color: card.Material.dialogColor
        border.width: 1
        border.color: Qt.alpha(card.Material.foreground, 0.12)

        Rectangle {
            objectName: "deletedStripe"
            visible: card.model?.own ?? false
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            width: 2
            color: "#F44336"
        }
    }

    contentItem: SaleLines {
        sale: card.model
    }

    swipe.right: BusySwipeAction {
        id: restore
        objectName: "restoreSaleAction"
        x: card.width - width
        width: card.width / 2
        height: card.height
        text: "Restore"
        iconName: "restore"
        fill: card.Material.primary
        Accessible.name: "Restore " + card.model?.itemName
        onClicked: {
            restore.busy = true
            // A failed restore changes nothing on the server, yet the day is read again either way.
            card.salesService.undeleteSale(card.model?.saleDay, card.model?.saleId).then(function () {
                restore.busy = false
                card.swipe.close()
                card.changed()
            })
        }
    }

    Component {
        id: detailsSheet
        TitledSheet {
            id: sheet
            required property var sale
            objectName: "deletedSaleDetailsSheet"
            title: sheet.sale.detailsTitle
            actions: [
                Label {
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
}
