// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit

// A small button with an icon and a label for an asynchronous action; while the
// C++ object running it says `busy`, it shows a turning loading icon and "Loading".
Button {
    id: button

    property bool busy: false
    // The icon's name in the kit's icon font.
    property string iconName

    flat: true
    enabled: !button.busy
    font.pixelSize: 13

    contentItem: RowLayout {
        spacing: 6

        Icon {
            name: button.busy ? "autorenew" : button.iconName
            visible: name !== ""
            size: 18
            color: button.palette.buttonText
            RotationAnimation on rotation {
                running: button.busy
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 900
            }
        }
        Label {
            textFormat: Text.PlainText
            text: button.busy ? qsTr("Loading") : button.text
            font: button.font
            color: button.palette.buttonText
        }
    }

    Accessible.name: button.text
}
