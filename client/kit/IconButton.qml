// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit

// A button that shows only an icon. `label` is what it does: the screen reader
// reads it and the tooltip shows it.
ToolButton {
    id: button

    required property string iconName
    required property string label
    property real iconSize: 24
    property color iconColor: Material.foreground

    Accessible.role: Accessible.Button
    Accessible.name: button.label
    ToolTip.text: button.label // own text
    ToolTip.visible: button.hovered && button.label !== ""
    ToolTip.delay: 600

    contentItem: Icon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
        opacity: button.enabled ? 1 : 0.4
    }
}
