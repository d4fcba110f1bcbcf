// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit

// A sale card's slide action: an icon over its word on a coloured pane, with the busy
// form of the kit's swipe action while what it started runs.
BusySwipeAction {
    id: action

    required property string iconName

    contentItem: Item {
        implicitWidth: 72
        implicitHeight: 48

        Column {
            anchors.centerIn: parent
            spacing: 2
            visible: !action.busy
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: action.iconName
                color: "white"
                size: 22
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: action.text
                color: "white"
                font: action.font
            }
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: 24
            height: 24
            padding: 0
            running: action.busy
            visible: running
            Material.accent: "white"
        }
    }
}
