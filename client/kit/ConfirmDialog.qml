// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Asks the user to confirm. "Confirm" answers true and "Cancel" false; closing
// it any other way answers nothing, which callers treat like "Cancel".
Dialog {
    id: dialog

    property string message
    property color confirmColor: dialog.Material.accent
    property color messageColor: dialog.Material.foreground

    signal answered(bool confirmed)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 400)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    background: Rectangle {
        color: dialog.Material.dialogColor
        radius: 4
    }

    header: Label {
        textFormat: Text.PlainText
        text: dialog.title
        font.pixelSize: 22
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 8
    }

    contentItem: Label {
        textFormat: Text.PlainText
        // A closed dialog does not lay its message out: a message that changes while the
        // dialog waits unseen (the unsent sales' count, at a logout) could otherwise resize
        // it in the middle of its own size's evaluation.
        text: dialog.visible ? dialog.message : ""
        visible: dialog.visible && dialog.message !== ""
        color: dialog.messageColor
        font.pixelSize: 17
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Cancel")
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: {
                dialog.close()
                dialog.answered(false)
            }
        }
        Button {
            text: qsTr("Confirm")
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: dialog.confirmColor
            onClicked: {
                dialog.close()
                dialog.answered(true)
            }
        }
    }
}
