// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit

// One summary card of the day dashboard: a muted label over a bold figure, red when the
// figure is negative. A double tap, the eye button or the screen reader's press asks to
// show or mask it.
Pane {
    id: card

    property alias label: figure.label
    property alias value: figure.value
    property alias negative: figure.negative
    // The figure shows rather than its mask.
    property bool shown: false

    signal toggled()

    padding: 10
    Material.elevation: 1
    Accessible.role: Accessible.Button
    Accessible.name: card.label + " " + card.value
    Accessible.onPressAction: card.toggled()

    // One child, so the pane takes its size from it.
    Item {
        anchors.fill: parent
        implicitWidth: figure.implicitWidth + eye.width
        implicitHeight: figure.implicitHeight

        DayDashboardFigure {
            id: figure
            anchors.left: parent.left
            anchors.right: eye.left
            anchors.verticalCenter: parent.verticalCenter
        }

        IconButton {
            id: eye
            objectName: "figureEye"
            anchors.right: parent.right
            anchors.rightMargin: -6
            anchors.verticalCenter: parent.verticalCenter
            iconName: card.shown ? "visibility_off" : "visibility"
            label: card.shown ? qsTr("Hide the figures") : qsTr("Show the figures")
            iconSize: 18
            iconColor: card.Material.hintTextColor
            onClicked: card.toggled()
        }
    }

    TapHandler {
        onDoubleTapped: card.toggled()
    }
}
