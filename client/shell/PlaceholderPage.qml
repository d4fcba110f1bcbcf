// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Stands in for a page that is still to come: its title and what it will show.
Page {
    id: page

    property string heading
    property string purpose

    objectName: "placeholderPage"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(page.width - 40, 480)
        spacing: 12

        Label {
            textFormat: Text.PlainText
            text: page.heading
            font.pixelSize: 26
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Label {
            textFormat: Text.PlainText
            text: page.purpose
            wrapMode: Text.Wrap
            opacity: 0.7
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }
}
