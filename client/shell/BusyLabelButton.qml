// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Shell
import "Busy.js" as Busy

// A small button with an icon and a label that runs an asynchronous action;
// while it runs it shows a turning loading icon and the label "Loading".
Button {
    id: button

    property var task
    property string iconText
    readonly property alias busy: busyState.busy

    flat: true
    enabled: !busyState.busy && typeof task === "function"
    font.pixelSize: 13

    contentItem: RowLayout {
        spacing: 6

        Label {
            text: busyState.busy ? "\u21BB" : button.iconText
            visible: text !== ""
            font.pixelSize: 16
            color: button.palette.buttonText
            RotationAnimation on rotation {
                running: busyState.busy
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 900
            }
        }
        Label {
            text: busyState.busy ? qsTr("Loading") : button.text
            font: button.font
            color: button.palette.buttonText
        }
    }

    onClicked: Busy.run(busyState, button.task)

    BusyState {
        id: busyState
    }
}
