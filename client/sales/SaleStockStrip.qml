// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// What the sale form knows of the selected stock row, as a row of chips that scrolls
// sideways, and the shortcuts to add stock, edit the item and open its details.
RowLayout {
    id: strip

    // Maps with "label", "value" and "outlined", from the form's model.
    required property var chips

    signal addStock()
    signal editItem()
    signal showDetails()

    objectName: "saleStockStrip"
    spacing: 0

    Flickable {
        implicitHeight: row.implicitHeight
        contentWidth: row.implicitWidth
        contentHeight: row.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Layout.fillWidth: true

        Row {
            id: row
            spacing: 6

            Repeater {
                model: strip.chips
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: chipText.implicitWidth + 16
                    implicitHeight: 30
                    radius: 6
                    color: strip.Material.dialogColor
                    border.width: chip.modelData.outlined ? 1.5 : 0
                    border.color: "#F44336"

                    Row {
                        id: chipText
                        anchors.centerIn: parent
                        spacing: 2
                        Label {
                            textFormat: Text.PlainText
                            text: chip.modelData.label
                            visible: text !== ""
                            font.pixelSize: 11
                            opacity: 0.7
                            anchors.baseline: value.baseline
                        }
                        Label {
                            id: value
                            textFormat: Text.PlainText
                            text: chip.modelData.value
                            font.pixelSize: 13
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
    IconButton {
        objectName: "stripAddStock"
        iconName: "add"
        label: "Add stock"
        iconSize: 20
        focusPolicy: Qt.NoFocus
        onClicked: strip.addStock()
    }
    IconButton {
        objectName: "stripEditItem"
        iconName: "edit"
        label: "Edit item"
        iconSize: 20
        focusPolicy: Qt.NoFocus
        onClicked: strip.editItem()
    }
    IconButton {
        objectName: "stripItemDetails"
        iconName: "info"
        label: "Item details"
        iconSize: 20
        focusPolicy: Qt.NoFocus
        onClicked: strip.showDetails()
    }
}
