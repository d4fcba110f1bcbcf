// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// One sale, read only: the item, quantity times unit price, the total, the time and the
// store. The texts come written out from the model.
Rectangle {
    id: row

    property string itemName
    property string quantityText
    property string totalText
    property string timeText
    property string storeName

    implicitHeight: content.implicitHeight + 20
    radius: 8
    color: row.Material.dialogColor
    border.width: 1
    border.color: Qt.alpha(row.Material.foreground, 0.12)
    Accessible.role: Accessible.ListItem
    Accessible.name: row.itemName + ", " + row.quantityText + ", " + row.totalText + ", " + row.timeText

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            ElidedLabel {
                textFormat: Text.PlainText
                text: row.itemName
                font.pixelSize: 15
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            ElidedLabel {
                textFormat: Text.PlainText
                text: row.quantityText + (row.storeName !== "" ? "  •  " + row.storeName : "")
                opacity: 0.75
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        ColumnLayout {
            spacing: 2
            Label {
                textFormat: Text.PlainText
                text: row.totalText
                font.pixelSize: 15
                font.bold: true
                Layout.alignment: Qt.AlignRight
            }
            Label {
                textFormat: Text.PlainText
                text: row.timeText
                opacity: 0.75
                Layout.alignment: Qt.AlignRight
            }
        }
    }
}
