// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit

// A filled button in the primary colour for an asynchronous action. `busy` comes
// from the C++ object that runs the action (a form, a controller): while it is
// true the button is disabled and shows a white spinner instead of its text.
Button {
    id: button

    property bool busy: false

    highlighted: true
    enabled: !button.busy
    opacity: enabled ? 1 : 0.5

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 44
        radius: 6
        color: button.Material.primary
    }

    // The label keeps its place while busy, so the button does not change size.
    contentItem: Label {
        textFormat: Text.PlainText
        text: button.text
        font: button.font
        color: button.busy ? "transparent" : "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter

        BusyIndicator {
            anchors.centerIn: parent
            width: 24
            height: 24
            padding: 0
            running: button.busy
            visible: running
            Material.accent: "white"
        }
    }

    Accessible.name: button.text
}
