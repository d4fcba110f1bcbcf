// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The header of one day in a list grouped by day: the day in a rounded chip.
Item {
    id: chip

    property string text

    implicitHeight: label.implicitHeight + 20
    Accessible.role: Accessible.Heading
    Accessible.name: chip.text

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 24
        height: label.implicitHeight + 10
        radius: height / 2
        color: Qt.alpha(chip.Material.primary, 0.16)

        Label {
            id: label
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: chip.text
            font.bold: true
        }
    }
}
