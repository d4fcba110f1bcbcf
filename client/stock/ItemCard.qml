// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// One catalogue item: its name, with a green border when it was created today. A tap
// opens its details. A head can slide it: "ADD" stock on the leading side (once there
// is a store), "Edit" and "Delete" on the trailing side.
SwipeDelegate {
    id: card

    required property string name
    required property bool createdToday
    property bool canManage: false
    property bool canAddStock: false

    signal addStock()
    signal edit()
    signal remove()

    objectName: "item-" + card.name
    text: card.name
    swipe.enabled: card.canManage
    swipe.left: card.canAddStock ? leadingActions : null
    swipe.right: card.canManage ? trailingActions : null
    leftPadding: 16
    topPadding: 14
    bottomPadding: 14

    contentItem: ElidedLabel {
        textFormat: Text.PlainText
        text: card.name
        font.pixelSize: 16
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        color: Qt.alpha(card.Material.foreground, card.down ? 0.1 : 0.05)
        radius: 8
        border.width: card.createdToday ? 2 : 0
        border.color: "#4CAF50"
    }

    component SlideAction: BusySwipeAction {
        id: slide

        required property string subject

        width: 84
        Accessible.name: qsTr("%1 %2", "an action, then the item it acts on").arg(slide.text).arg(slide.subject)
    }

    Component {
        id: leadingActions
        Row {
            anchors.left: parent ? parent.left : undefined
            height: card.height
            SlideAction {
                objectName: "addStockAction"
                text: qsTr("ADD")
                iconName: "add"
                fill: "#3F51B5"
                subject: card.name
                height: card.height
                onClicked: {
                    card.swipe.close()
                    card.addStock()
                }
            }
        }
    }

    Component {
        id: trailingActions
        Row {
            anchors.right: parent ? parent.right : undefined
            height: card.height
            spacing: 0
            SlideAction {
                objectName: "editItemAction"
                text: qsTr("Edit")
                iconName: "edit"
                fill: card.Material.primary
                subject: card.name
                height: card.height
                onClicked: {
                    card.swipe.close()
                    card.edit()
                }
            }
            SlideAction {
                objectName: "deleteItemAction"
                text: qsTr("Delete")
                iconName: "delete"
                fill: "#F44336"
                subject: card.name
                height: card.height
                onClicked: {
                    card.swipe.close()
                    card.remove()
                }
            }
        }
    }

    // The swipes' actions, also behind the "more" button, a right click, the menu key and Shift+F10.
    rightPadding: more.visible ? more.width : 16
    Keys.onPressed: function (event) { more.handleKey(event, card) }

    RowMenuButton {
        id: more
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        subject: card.name
        actions: card.canManage ? (card.canAddStock ? [addStockAction, editAction, deleteAction] : [editAction, deleteAction])
                                : (card.canAddStock ? [addStockAction] : [])
        opacity: card.swipe.position === 0 ? 1 : 0
        // Out of the way of the swiped pane's actions, which lie under it.
        enabled: card.swipe.position === 0
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: function (point) { more.openAt(card, point.position.x, point.position.y) }
    }
    Action {
        id: addStockAction
        text: qsTr("Add stock")
        onTriggered: card.addStock()
    }
    Action {
        id: editAction
        text: qsTr("Edit")
        onTriggered: card.edit()
    }
    Action {
        id: deleteAction
        text: qsTr("Delete")
        onTriggered: card.remove()
    }
}
