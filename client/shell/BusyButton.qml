// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Shell
import "Busy.js" as Busy

// A filled button in the primary colour that runs an asynchronous action; while
// it runs the button is disabled and shows a white spinner instead of its text.
Button {
    id: button

    // A function; it may return a Promise or a task to be awaited.
    property var task
    readonly property alias busy: busyState.busy

    highlighted: true
    enabled: !busyState.busy && typeof task === "function"
    opacity: enabled ? 1 : 0.5

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 44
        radius: 6
        color: button.Material.primary
    }

    // The label keeps its place while busy, so the button does not change size.
    contentItem: Label {
        text: button.text
        font: button.font
        color: busyState.busy ? "transparent" : "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter

        BusyIndicator {
            anchors.centerIn: parent
            width: 24
            height: 24
            padding: 0
            running: busyState.busy
            visible: running
            Material.accent: "white"
        }
    }

    onClicked: Busy.run(busyState, button.task)

    BusyState {
        id: busyState
    }
}
