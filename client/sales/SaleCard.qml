// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit
import Ovra.Sales

// One live sale: shop, seller and time over item, quantity × unit price and total. Its
// own seller slides it open to delete it; a head taps it for the details. The sheets
// belong to the list's owner (`sheets`), which reads its list again after a delete.
SwipeDelegate {
    id: card

    // One row of a SaleListModel, by its role names.
    required property var model
    required property SaleSheets sheets

    objectName: "saleCard-" + card.model?.itemName
    width: ListView.view ? ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin : implicitWidth
    padding: 12
    swipe.enabled: card.model?.own ?? false
    Accessible.name: card.model?.itemName + ", " + card.model?.quantity + " × " + card.model?.unitPrice + ", "
                     + card.model?.totalPrice
                     + ((card.model?.credit ?? "") === "" ? "" : ", " + card.model?.credit + ", " + card.model?.creditBalance)

    onClicked: {
        if (card.swipe.position !== 0)
            card.swipe.close()
        else if (card.model?.canOpen)
            card.sheets.openDetails(card.model)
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
        text: qsTr("Delete")
        iconName: "delete"
        fill: "#FE4A49"
        Accessible.name: qsTr("Delete %1").arg(card.model?.itemName ?? "")
        onClicked: {
            card.swipe.close()
            card.sheets.confirmDelete(card.model)
        }
    }

    // The swipe's actions, also behind the "more" button, a right click, the menu key and Shift+F10.
    rightPadding: 12 + (more.visible ? more.width - 12 : 0)
    Keys.onPressed: function (event) { more.handleKey(event, card) }

    RowMenuButton {
        id: more
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        subject: card.model?.itemName ?? ""
        actions: (card.model?.own ?? false) ? [deleteAction] : []
        opacity: card.swipe.position === 0 ? 1 : 0
        // Out of the way of the swiped pane's actions, which lie under it.
        enabled: card.swipe.position === 0
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: function (point) { more.openAt(card, point.position.x, point.position.y) }
    }
    Action {
        id: deleteAction
        text: qsTr("Delete")
        onTriggered: card.sheets.confirmDelete(card.model)
    }
}
