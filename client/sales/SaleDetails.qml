// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// What a head sees of one sale: the item, quantity × unit price = total, the unit and
// total profit (or loss), and the note when there is one. The deleted sale's details
// put the delete reason in `extra`, between the tiles and the note.
ColumnLayout {
    id: details

    // A sale row (or a copy of one) by its role names.
    required property var sale
    property string noteHeading: qsTr("Note")
    default property alias extra: extraColumn.data

    spacing: 12

    Label {
        objectName: "detailsItemName"
        textFormat: Text.PlainText
        text: details.sale.itemName
        font.pixelSize: 20
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 8
    }

    Flow {
        spacing: 0
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20

        Label {
            textFormat: Text.PlainText
            text: details.sale.quantity
            font.pixelSize: 17
        }
        Label {
            text: " × "
            color: details.sale.detailsTimesColor
            font.pixelSize: 17
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            text: details.sale.unitPrice
            font.pixelSize: 17
        }
        Label {
            text: " = "
            color: details.sale.detailsTimesColor
            font.pixelSize: 17
            font.bold: true
        }
        Label {
            objectName: "detailsTotal"
            textFormat: Text.PlainText
            text: details.sale.totalPrice
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
    }

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20

        Repeater {
            model: [
                { name: "unitTile", label: details.sale.unitProfitLabel, value: details.sale.unitProfit,
                    loss: details.sale.unitLoss },
                { name: "totalTile", label: details.sale.totalProfitLabel, value: details.sale.totalProfit,
                    loss: details.sale.totalLoss }
            ]
            delegate: Pane {
                id: tile
                required property var modelData
                objectName: tile.modelData.name
                padding: 12
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                background: Rectangle {
                    radius: 8
                    color: Qt.alpha(tile.Material.foreground, 0.06)
                }
                Accessible.name: tile.modelData.label + " " + tile.modelData.value

                Column {
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        text: tile.modelData.label
                        font.pixelSize: 13
                        opacity: 0.75
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: tile.modelData.value
                        font.pixelSize: 20
                        font.bold: true
                        color: tile.modelData.loss ? "#F44336" : tile.Material.foreground
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: extraColumn
        spacing: 4
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
    }

    Label {
        visible: details.sale.hasNoteSection
        textFormat: Text.PlainText
        text: details.noteHeading
        font.pixelSize: 15
        font.weight: Font.DemiBold
        Layout.leftMargin: 20
    }
    ScrollView {
        objectName: "detailsNote"
        visible: details.sale.hasNoteSection
        clip: true
        contentWidth: availableWidth
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(noteText.implicitHeight, 300)
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.bottomMargin: 20

        Label {
            id: noteText
            width: parent.width
            textFormat: Text.PlainText
            text: details.sale.note
            wrapMode: Text.Wrap
        }
    }
}
