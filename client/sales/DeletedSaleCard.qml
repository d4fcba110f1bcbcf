// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit
import Ovra.Sales

// One deleted sale, as a live sale's card without the creation day. Its own seller
// slides it open to restore it; a head taps it for the details with the delete reason.
// The sheets and the restore belong to the list's owner (`sheets`), which reads its list
// again once a restore has been answered.
SwipeDelegate {
    id: card

    // One row of a SaleListModel, by its role names.
    required property var model
    required property SaleSheets sheets
    // From the slide to restore until the server has answered.
    property bool restoring: false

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
            card.sheets.openDeletedDetails(card.model)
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
        objectName: "restoreSaleAction"
        x: card.width - width
        width: card.width / 2
        height: card.height
        text: qsTr("Restore")
        iconName: "restore"
        fill: card.Material.primary
        Accessible.name: qsTr("Restore %1").arg(card.model?.itemName ?? "")
        busy: card.restoring
        onClicked: {
            card.restoring = true
            card.sheets.restore(card.model)
        }
    }

    Connections {
        target: card.sheets
        function onRestoreFinished(saleId) {
            if (saleId !== card.model?.saleId)
                return
            card.restoring = false
            card.swipe.close()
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
        actions: (card.model?.own ?? false) ? [restoreAction] : []
        opacity: card.swipe.position === 0 ? 1 : 0
        // Out of the way of the swiped pane's actions, which lie under it.
        enabled: card.swipe.position === 0
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: function (point) { more.openAt(card, point.position.x, point.position.y) }
    }
    Action {
        id: restoreAction
        text: qsTr("Restore")
        enabled: !card.restoring
        onTriggered: {
            card.restoring = true
            card.sheets.restore(card.model)
        }
    }
}
