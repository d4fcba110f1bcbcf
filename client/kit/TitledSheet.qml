// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// A modal sheet that rises from the bottom of the window: a title row with the
// caller's actions and a close button, and the content below. It is at most 600
// wide from a 640-wide window on, and between 10 % and 75 % of the window high
// unless the caller gives other limits; content taller than that scrolls, so
// every button stays within reach on a short window.
Popup {
    id: sheet

    property string title
    property real minHeightRatio: 0.1
    property real maxHeightRatio: 0.75
    property alias actions: actionRow.data
    default property alias content: body.data
    // True once the sheet has finished rising (used by the screenshots).
    readonly property bool settled: opened && !enterTransition.running

    readonly property real windowHeight: parent ? parent.height : 0
    // Emphasised ease-in-out, as two cubic segments.
    readonly property var emphasized: [0.05, 0, 0.133333, 0.06, 0.166666, 0.4, 0.208333, 0.82, 0.25, 1, 1, 1]

    parent: Overlay.overlay
    modal: true
    dim: true
    // A modal sheet takes the keyboard while it is open: Escape closes it and nothing
    // behind it receives a key.
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0

    width: widthRule.value
    height: Math.max(windowHeight * minHeightRatio,
                     Math.min(windowHeight * maxHeightRatio, header.implicitHeight + header.Layout.topMargin
                              + body.height))
    x: parent ? (parent.width - width) / 2 : 0
    y: windowHeight - height
    // The rise animation writes y; a sheet whose content grows or shrinks later keeps its
    // bottom on the window's bottom.
    onHeightChanged: if (opened && !enterTransition.running) y = windowHeight - height
    onWindowHeightChanged: if (opened && !enterTransition.running) y = windowHeight - height
    onOpened: y = windowHeight - height

    BreakpointValue {
        id: widthRule
        windowWidth: sheet.parent ? sheet.parent.width : 0
        fallback: windowWidth
        at640: Math.min(600, windowWidth)
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    enter: Transition {
        id: enterTransition
        NumberAnimation {
            property: "y"
            from: sheet.windowHeight
            to: sheet.windowHeight - sheet.height
            duration: 300
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sheet.emphasized
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: sheet.windowHeight
            duration: 300
            easing.type: Easing.BezierSpline
            easing.bezierCurve: sheet.emphasized
        }
    }

    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 10
        // Only the top corners are round: square off the bottom ones.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: header
            spacing: 4
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 8
            Layout.topMargin: 8

            Label {
                textFormat: Text.PlainText
                text: sheet.title
                font.pixelSize: 18
                font.weight: Font.Medium
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Row {
                id: actionRow
                spacing: 4
            }
            IconButton {
                objectName: "closeSheet"
                iconName: "close"
                label: qsTr("Close")
                onClicked: sheet.close()
            }
        }

        Flickable {
            id: scroller
            objectName: "sheetScroller"
            contentWidth: width
            contentHeight: body.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar {
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            Item {
                id: body
                width: scroller.width
                height: childrenRect.height
            }
        }
    }
}
