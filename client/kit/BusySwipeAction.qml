// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

import Ovra.Kit

// The action button in a swipeable row's pane: busy like the other busy buttons
// while its C++ action runs, and closes the swiped row once it has finished.
Button {
    id: button

    property bool busy: false
    // The SwipeDelegate whose pane holds this button.
    property SwipeDelegate row
    property color fill: "#F44336"

    enabled: !button.busy
    flat: true
    height: row ? row.height : implicitHeight
    padding: 12

    // The label keeps its place while busy, so the button does not change size.
    contentItem: Label {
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
        }
    }
    background: Rectangle {
        color: button.fill
    }

    Accessible.name: button.text
    onBusyChanged: {
        if (!button.busy && button.row)
            button.row.swipe.close()
    }
}
