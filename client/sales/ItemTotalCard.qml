// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One item's sales of the day summed: its name over "Profit" (or "Loss", a head only),
// "Amount" and "Cash" in equal thirds. Tapping it does nothing.
Pane {
    id: card

    // One row of a SalesTotalsModel, by its role names.
    required property var model
    required property bool showProfit

    objectName: "itemTotal-" + (card.model?.name ?? "")
    width: ListView.view ? ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin : implicitWidth
    padding: 12
    Accessible.name: card.model?.name ?? ""
    background: Rectangle {
        radius: 8
        color: card.Material.dialogColor
        border.width: 1
        border.color: Qt.alpha(card.Material.foreground, 0.12)
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 6

        Label {
            textFormat: Text.PlainText
            text: card.model?.name ?? ""
            font.pixelSize: 16
            font.bold: true
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            Repeater {
                model: (card.showProfit ? [{ name: "profitCell", label: (card.model?.profitLabel ?? ""), value: (card.model?.profit ?? ""),
                                             color: card.model?.profitColor ?? "transparent" }] : []).concat([
                    { name: "amountCell", label: qsTr("Amount"), value: (card.model?.amount ?? ""), color: card.Material.foreground },
                    { name: "cashCell", label: qsTr("Cash"), value: (card.model?.cash ?? ""), color: card.Material.foreground }
                ])
                delegate: ColumnLayout {
                    id: cell
                    required property var modelData
                    objectName: cell.modelData.name
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Label {
                        textFormat: Text.PlainText
                        text: cell.modelData.label
                        font.pixelSize: 13
                        opacity: 0.75
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: cell.modelData.value
                        color: cell.modelData.color
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
