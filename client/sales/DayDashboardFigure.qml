// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A label of 13 over its figure, bold at 18; a negative figure is red.
ColumnLayout {
    id: figure

    property string label
    property string value
    property bool negative: false

    spacing: 2

    Label {
        textFormat: Text.PlainText
        text: figure.label
        font.pixelSize: 13
        opacity: 0.6
    }
    Label {
        objectName: "figureValue"
        textFormat: Text.PlainText
        text: figure.value
        font.pixelSize: 18
        font.bold: true
        color: figure.negative ? "#F44336" : figure.Material.foreground
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
}
