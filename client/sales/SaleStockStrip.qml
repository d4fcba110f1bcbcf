// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// What the sale form knows of the selected stock row, as chips that wrap onto more lines
// when the window is narrow, and the shortcuts to add stock, edit the item and open its details.
RowLayout {
    id: strip

    // Maps with "label", "value" and "outlined", from the form's model.
    required property var chips

    signal addStock()
    signal editItem()
    signal showDetails()

    objectName: "saleStockStrip"
    spacing: 0

    // The chips wrap onto a second line rather than run under the buttons or past the edge.
    Flow {
        id: row
        spacing: 6
        Layout.fillWidth: true

        Repeater {
            model: strip.chips
            delegate: Rectangle {
                id: chip
                required property var modelData
                implicitWidth: chipText.implicitWidth + 16
                implicitHeight: 30
                radius: 6
                color: strip.Material.dialogColor
                border.width: chip.modelData.outlined ? 1.5 : 0
                border.color: "#F44336"
                Accessible.role: Accessible.StaticText
                Accessible.name: chip.modelData.label === "" ? chip.modelData.value
                                                             : chip.modelData.label + " " + chip.modelData.value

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
                        Accessible.ignored: true
                    }
                    Label {
                        id: value
                        textFormat: Text.PlainText
                        text: chip.modelData.value
                        font.pixelSize: 13
                        font.bold: true
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
    IconButton {
        objectName: "stripAddStock"
        iconName: "add"
        label: qsTr("Add stock")
        iconSize: 20
        focusPolicy: Qt.NoFocus
        onClicked: strip.addStock()
    }
    IconButton {
        objectName: "stripEditItem"
        iconName: "edit"
        label: qsTr("Edit item")
        iconSize: 20
        focusPolicy: Qt.NoFocus
        onClicked: strip.editItem()
    }
    IconButton {
        objectName: "stripItemDetails"
        iconName: "info"
        label: qsTr("Item details")
        iconSize: 20
        focusPolicy: Qt.NoFocus
        onClicked: strip.showDetails()
    }
}
