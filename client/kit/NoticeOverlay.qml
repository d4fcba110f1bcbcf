// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit

// The notices at the top centre of the window, above every page, sheet and
// dialog (it lives in the popup layer, over their dimming). Which notices show,
// and for how long, is the NoticeCenter's business.
Item {
    id: overlay

    // True once a notice has finished coming in (used by the screenshots).
    readonly property bool settled: list.count > 0 && !enterTransition.running

    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000

    ListView {
        id: list

        model: Notices
        width: Math.min(400, overlay.width - 16)
        height: contentHeight
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        interactive: false
        spacing: 8

        add: Transition {
            id: enterTransition
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { property: "scale"; from: 0.8; to: 1; duration: 600; easing.type: Easing.OutBack }
        }
        remove: Transition {
            NumberAnimation { property: "opacity"; to: 0; duration: 600; easing.type: Easing.InCubic }
        }
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 300 }
        }

        delegate: Rectangle {
            id: notice

            required property string text
            required property string kind
            required property color background
            required property color foreground
            required property string icon

            width: ListView.view.width
            implicitHeight: row.implicitHeight + 28
            radius: 12
            color: notice.background

            RowLayout {
                id: row
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12

                Icon {
                    name: notice.icon
                    color: notice.foreground
                    size: 22
                    Layout.alignment: Qt.AlignTop
                }
                Label {
                    textFormat: Text.PlainText
                    text: notice.text
                    color: notice.foreground
                    font.pixelSize: 15
                    wrapMode: Text.Wrap
                    maximumLineCount: 30
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
            }
        }
    }
}
