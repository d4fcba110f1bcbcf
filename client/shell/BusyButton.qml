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

    contentItem: Item {
        implicitWidth: Math.max(label.implicitWidth, 24)
        implicitHeight: Math.max(label.implicitHeight, 24)

        Label {
            id: label
            anchors.centerIn: parent
            text: button.text
            font: button.font
            color: "white"
            visible: !busyState.busy
        }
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
