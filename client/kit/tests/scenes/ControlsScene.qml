// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

ApplicationWindow {
    id: window

    property var answers: []
    property bool rowOpen: saleRow.swipe.position !== 0
    property real rowPosition: saleRow.swipe.position
    readonly property alias dialog: dialog
    readonly property alias row: saleRow
    readonly property var deleteAction: saleRow.swipe.rightItem ? saleRow.swipe.rightItem.children[0] : null

    // An action that is still running until the test calls release().
    BusyState {
        id: work
    }
    function release() {
        work.finish()
    }

    width: 480
    height: 640
    visible: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        ElidedLabel {
            objectName: "cutName"
            text: "Main Storage of the north branch"
            Layout.preferredWidth: 80
        }
        ElidedLabel {
            objectName: "wholeName"
            text: "Main"
            Layout.preferredWidth: 80
        }

        SearchPicker {
            objectName: "picker"
            suggestions: ["Sugar 1kg", "Rice 5kg", "Salt 1kg", "Brown sugar"]
            Layout.fillWidth: true
        }
        BusyLabelButton {
            objectName: "refresh"
            text: "Refresh"
            iconName: "refresh"
            busy: work.busy
            onClicked: work.begin()
        }
        SwipeDelegate {
            id: saleRow
            text: "Sale of Sugar 1kg"
            Layout.fillWidth: true
            swipe.right: Row {
                anchors.right: parent.right
                BusySwipeAction {
                    text: "Delete"
                    row: saleRow
                    busy: work.busy
                    onClicked: work.begin()
                }
            }
        }
        Item { Layout.fillHeight: true }
    }

    ConfirmDialog {
        id: dialog
        title: "Delete sale?"
        message: "The stock of Sugar 1kg goes back to Central Shop."
        confirmColor: "#F44336"
        onAnswered: confirmed => window.answers = window.answers.concat([confirmed])
    }
}
