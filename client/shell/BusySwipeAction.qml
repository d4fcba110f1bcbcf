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
    property color fill: "#F44336"
    readonly property alias busy: busyState.busy

    enabled: !busyState.busy && typeof task === "function"
    flat: true
    height: row ? row.height : implicitHeight
    padding: 12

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
        }
    }
    background: Rectangle {
        color: button.fill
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
