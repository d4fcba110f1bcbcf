// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

import Ovra.Kit

// The action in a swipeable row's pane: busy like the other busy buttons while its C++
// action runs, and closes the swiped row once it has finished. The row keeps every
// press on its panes to itself (it has to follow the finger), so a button there would
// never be clicked; the action answers the row's own report of a click on its place.
// Put it in the row's pane directly or in a Row there.
Rectangle {
    id: action

    property bool busy: false
    // The SwipeDelegate whose pane holds this action.
    property SwipeDelegate row
    property alias fill: action.color
    property color textColor: "white"
    property string text
    // An icon above the text, when given (a Material icon name).
    property string iconName

    signal clicked()

    // The row reports a click to every action under it, hidden ones too (a Row leaves a
    // hidden action where the next one is drawn), so only a shown one answers.
    function trigger() {
        if (action.enabled && action.visible)
            action.clicked()
    }

    color: "#F44336"
    enabled: !action.busy
    implicitWidth: Math.max(64, content.implicitWidth + 24)
    implicitHeight: content.implicitHeight + 24
    height: action.row ? action.row.height : implicitHeight

    Column {
        id: content
        anchors.centerIn: parent
        spacing: 2
        // The label keeps its place while busy, so the action does not change size.
        opacity: action.busy ? 0 : 1

        Icon {
            visible: action.iconName !== ""
            name: action.iconName
            color: action.textColor
            size: 22
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Label {
            id: label
            textFormat: Text.PlainText
            text: action.text
            color: action.textColor
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 24
        height: 24
        padding: 0
        running: action.busy
        visible: running
    }

    SwipeDelegate.onClicked: action.trigger()

    Accessible.role: Accessible.Button
    Accessible.name: action.text
    Accessible.focusable: true
    Accessible.onPressAction: action.trigger()

    onBusyChanged: {
        if (!action.busy && action.row)
            action.row.swipe.close()
    }
}
