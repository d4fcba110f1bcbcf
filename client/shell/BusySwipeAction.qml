// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

import Ovra.Shell
import "Busy.js" as Busy

// The action button in a swipeable row's pane: runs its action like the other
// busy buttons and closes the swiped row once the action has finished.
Button {
    id: button

    property var task
    // The SwipeDelegate whose pane holds this button.
    property SwipeDelegate row
    property color background: "#F44336"
    readonly property alias busy: busyState.busy

    enabled: !busyState.busy && typeof task === "function"
    flat: true
    height: row ? row.height : implicitHeight
    padding: 12

    contentItem: Item {
        implicitWidth: Math.max(label.implicitWidth, 24)
        implicitHeight: Math.max(label.implicitHeight, 24)
        Label {
            id: label
            anchors.centerIn: parent
            text: button.text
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
        }
    }
    Rectangle {
        anchors.fill: parent
        z: -1
        color: button.background
    }

    onClicked: Busy.run(busyState, button.task)

    BusyState {
        id: busyState
        onBusyChanged: {
            if (!busy && button.row)
                button.row.swipe.close()
        }
    }
}
