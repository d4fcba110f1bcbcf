// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Material

// One icon of the Material icon font, by its name ("home", "arrow_back",
// "visibility"). Decoration only: the control that holds it carries the
// accessible name.
Text {
    id: icon

    required property string name
    property real size: 24

    textFormat: Text.PlainText
    text: icon.name
    font.family: "Material Icons"
    font.pixelSize: icon.size
    color: Material.foreground
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
