// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// The lines both sale cards show: shop, seller, note mark and time; item name,
// quantity × unit price (the "×" coloured by the unit profit) and the total; and for a
// sale on credit, its customer and what they still owe of it. A name cut for room shows
// whole on hover or press.
ColumnLayout {
    id: lines

    // A sale row (or a copy of one) by its role names.
    required property var sale

    spacing: 4

    RowLayout {
        spacing: 8
        Layout.fillWidth: true

        ElidedLabel {
            text: lines.sale?.storeName ?? ""
            font.pixelSize: 13
            opacity: 0.75
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        ElidedLabel {
            text: lines.sale?.sellerName ?? ""
            font.pixelSize: 13
            opacity: 0.75
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        RowLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            Item {
                Layout.fillWidth: true
            }
            Icon {
                objectName: "noteMark"
                visible: lines.sale?.hasNote ?? false
                name: "sticky_note_2"
                size: 15
                opacity: 0.75
            }
            Label {
                textFormat: Text.PlainText
                text: lines.sale?.time ?? ""
                font.pixelSize: 13
                opacity: 0.75
            }
        }
    }

    RowLayout {
        spacing: 8
        Layout.fillWidth: true

        ElidedLabel {
            text: lines.sale?.itemName ?? ""
            font.pixelSize: 16
            font.weight: Font.DemiBold
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        Row {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            clip: true

            Label {
                textFormat: Text.PlainText
                text: lines.sale?.quantity ?? ""
            }
            Label {
                text: " × "
                color: lines.sale?.timesColor ?? "transparent"
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                text: lines.sale?.unitPrice ?? ""
            }
        }
        Label {
            textFormat: Text.PlainText
            text: lines.sale?.totalPrice ?? ""
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
    }

    RowLayout {
        objectName: "saleCreditLine"
        visible: (lines.sale?.credit ?? "") !== ""
        spacing: 8
        Layout.fillWidth: true

        Icon {
            name: "handshake"
            size: 15
            opacity: 0.75
        }
        ElidedLabel {
            text: lines.sale?.credit ?? ""
            font.pixelSize: 13
            Layout.fillWidth: true
        }
        Label {
            textFormat: Text.PlainText
            text: lines.sale?.creditBalance ?? ""
            font.pixelSize: 13
            font.bold: true
            color: "#F44336"
        }
    }
}
