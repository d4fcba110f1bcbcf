// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

import Ovra.Kit

// What a list's area shows instead of rows, as its ListStatus says: a spinner before the
// first list, else one centred line (the search text in it is the user's, shown plain).
// Lay it over the list; it takes no input.
Item {
    id: view

    required property ListStatus status

    objectName: "listStatus"
    visible: status !== null && status.state !== ListStatus.Shown

    BusyIndicator {
        objectName: "listStatusSpinner"
        anchors.centerIn: parent
        running: view.visible && view.status.state === ListStatus.Loading
        visible: running
    }

    Label {
        objectName: "listStatusText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: text !== ""
        textFormat: Text.PlainText
        text: view.status?.text ?? ""
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        opacity: 0.75
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
