// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One stock movement, read only: its kind in the kind's colour, quantity and price, where
// the stock went, the time and the note. The texts come written out from the model.
Rectangle {
    id: row

    property string kind
    property string detailText
    property string timeText
    property string note
    property color kindColour

    implicitHeight: content.implicitHeight + 20
    radius: 8
    color: row.Material.dialogColor
    border.width: 1
    border.color: Qt.alpha(row.kindColour, 0.5)
    Accessible.role: Accessible.ListItem
    Accessible.name: row.kind + ", " + row.detailText + ", " + row.timeText

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 2

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                text: row.kind
                color: row.kindColour
                font.bold: true
                Layout.fillWidth: true
            }
            Label {
                text: row.timeText
                opacity: 0.75
            }
        }
        Label {
            text: row.detailText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            visible: row.note !== ""
            text: row.note
            opacity: 0.75
            font.italic: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
