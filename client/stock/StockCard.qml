// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// One stock row: the item, its stock (or purchase price, where the figure can be
// switched) and the store; a red border when it is short, a green one when it was
// updated today. Slid from the left it shows one action; a long press asks for the
// item's details. The texts and flags come ready from StockListModel.
SwipeDelegate {
    id: card

    required property int index
    required property string itemName
    required property string figureText
    required property string storeName
    required property bool isShort
    required property bool updatedToday
    required property double itemId
    required property double storeId
    required property string quantityInput
    required property string priceInput

    property bool canSwitchFigure: false
    property string actionText
    property string actionIcon
    property color actionColor: "#3F51B5"
    property color actionTextColor: "white"

    signal figureTapped()
    signal actionTriggered()
    signal detailsRequested()

    objectName: "stock-" + card.itemName + "-" + card.storeName
    padding: 12
    Accessible.name: card.itemName + ", " + card.figureText + ", " + card.storeName

    background: Rectangle {
        color: card.Material.dialogColor
        radius: 8
        border.width: card.isShort || card.updatedToday ? 2 : 0
        border.color: card.isShort ? "#F44336" : "#4CAF50"
    }

    contentItem: ColumnLayout {
        spacing: 4
        ElidedLabel {
            textFormat: Text.PlainText
            text: card.itemName
            font.bold: true
            font.pixelSize: 16
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            objectName: "stockFigure"
            textFormat: Text.PlainText
            text: card.figureText
            Accessible.role: card.canSwitchFigure ? Accessible.Button : Accessible.StaticText
            Accessible.name: card.figureText

            TapHandler {
                enabled: card.canSwitchFigure
                onTapped: card.figureTapped()
            }
        }
        ElidedLabel {
            textFormat: Text.PlainText
            text: card.storeName
            font.pixelSize: 12
            opacity: 0.7
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }

    swipe.left: Row {
        anchors.left: parent.left
        height: card.height

        BusySwipeAction {
            objectName: "stockAction"
            height: card.height
            text: card.actionText
            iconName: card.actionIcon
            fill: card.actionColor
            textColor: card.actionTextColor
            Accessible.name: qsTr("%1 %2", "an action, then the item it acts on").arg(card.actionText).arg(card.itemName)
            onClicked: {
                card.swipe.close()
                card.actionTriggered()
            }
        }
    }

    // The swipe's action, also behind the "more" button, a right click, the menu key and Shift+F10.
    rightPadding: 12 + (more.visible ? more.width - 12 : 0)
    Keys.onPressed: function (event) { more.handleKey(event, card) }

    RowMenuButton {
        id: more
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        subject: card.itemName + ", " + card.storeName
        actions: card.swipe.enabled ? [stockAction, detailsAction] : [detailsAction]
        opacity: card.swipe.position === 0 ? 1 : 0
        // Out of the way of the swiped pane's actions, which lie under it.
        enabled: card.swipe.position === 0
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: function (point) { more.openAt(card, point.position.x, point.position.y) }
    }
    Action {
        id: stockAction
        text: card.actionText
        onTriggered: card.actionTriggered()
    }
    Action {
        id: detailsAction
        text: qsTr("Details")
        onTriggered: card.detailsRequested()
    }

    onPressAndHold: card.detailsRequested()
}
