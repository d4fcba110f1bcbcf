// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit

ApplicationWindow {
    id: window

    readonly property bool settled: overlay.settled

    width: 560
    height: 200
    visible: true

    Label {
        anchors.centerIn: parent
        text: "Sales"
        font.pixelSize: 28
        opacity: 0.4
    }

    NoticeOverlay {
        id: overlay
    }
}
