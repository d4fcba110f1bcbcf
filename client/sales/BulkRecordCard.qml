// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Sales

// One unsent sale: item, quantity × price and their product; store and when it was
// queued; the server's reason when it refused it. A record that keeps the queue from
// being sent is outlined in red with what it lacks. Sliding it open deletes it.
SwipeDelegate {
    id: card

    // One row of a BulkRecordsModel, by its role names.
    required property var model

    objectName: "bulkRecord-" + card.model?.itemName
    padding: 12
    Accessible.name: card.model?.itemName + ", " + card.model?.quantity + " × " + card.model?.price

    onClicked: card.swipe.close()

    background: Rectangle {
        radius: 8
        color: card.Material.dialogColor
        border.width: card.model?.blocking ? 2 : 1
        border.color: card.model?.blocking ? "#F44336" : Qt.alpha(card.Material.foreground, 0.12)
    }

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                text: card.model?.itemName ?? ""
                font.bold: true
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: card.model?.quantity + " × " + card.model?.price ?? ""
                font.family: "ovra"
            }
            Label {
                textFormat: Text.PlainText
                text: card.model?.total ?? ""
                font.bold: true
                horizontalAlignment: Text.AlignRight
            }
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                text: card.model?.storeName ?? ""
                font.pixelSize: 13
                opacity: 0.75
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: card.model?.addedAt ?? ""
                font.pixelSize: 13
                opacity: 0.75
            }
        }
        ElidedLabel {
            objectName: "recordCredit"
            visible: text !== ""
            text: card.model?.credit ?? ""
            font.pixelSize: 13
            Layout.fillWidth: true
        }
        Label {
            objectName: "recordReason"
            visible: card.model?.hasReason ?? false
            textFormat: Text.PlainText
            text: card.model?.reason ?? ""
            color: "#F44336"
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "recordProblem"
            visible: card.model?.blocking ?? false
            textFormat: Text.PlainText
            text: card.model?.problem ?? ""
            color: "#F44336"
            font.pixelSize: 12
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    swipe.right: BusySwipeAction {
        id: remove
        objectName: "deleteRecordAction"
        x: card.width - width
        height: card.height
        text: qsTr("Delete")
        iconName: "delete"
        Accessible.name: qsTr("Delete %1").arg(card.model?.itemName ?? "")
        busy: card.removing
        onClicked: card.removeRecord()
    }

    // The swipe's actions, also behind the "more" button, a right click, the menu key and Shift+F10.
    rightPadding: 12 + (more.visible ? more.width - 12 : 0)
    Keys.onPressed: function (event) { more.handleKey(event, card) }

    RowMenuButton {
        id: more
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        subject: card.model?.itemName ?? ""
        actions: [deleteAction]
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
        enabled: !card.removing
        onTriggered: card.removeRecord()
    }

    // From the delete until the queue has dropped the record.
    property bool removing: false
    function removeRecord() {
        card.removing = true
        BulkSales.remove(card.model?.recordId).then(function () {
            card.removing = false
            card.swipe.close()
        })
    }
}
