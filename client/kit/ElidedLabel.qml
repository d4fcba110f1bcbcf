// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A one-line plain label that, when it has to cut its text, shows it whole in a tooltip
// on hover or while pressed; a screen reader always gets the whole text.
Label {
    id: label

    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    Accessible.name: label.text

    HoverHandler {
        id: hover
    }
    PointHandler {
        id: touch
    }

    ToolTip {
        objectName: "elidedTip"
        parent: label
        visible: label.truncated && (hover.hovered || touch.active)
        delay: hover.hovered ? 400 : 0
        contentItem: Label {
            textFormat: Text.PlainText
            text: label.text
            wrapMode: Text.Wrap
        }
    }
}
