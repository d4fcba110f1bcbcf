// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Sales

// One seller's live sales of the day: the tiles ("Profit" and "Cash" for a head,
// "Quantity" and "Types" for all), then the sales as cards, latest of the day list first.
ColumnLayout {
    id: seller

    required property SaleListModel sales
    required property SaleSheets sheets

    objectName: "sellerSalesView"
    spacing: 10

    GridLayout {
        columns: 2
        rowSpacing: 10
        columnSpacing: 10
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8

        Repeater {
            model: (seller.sales.head ? [{ name: "profitTile", label: qsTr("Profit"), value: seller.sales.profitTile },
                                         { name: "cashTile", label: qsTr("Cash"), value: seller.sales.cashTile }] : []).concat([
                { name: "quantityTile", label: qsTr("Quantity"), value: seller.sales.quantityTile },
                { name: "typesTile", label: qsTr("Types"), value: seller.sales.typesTile }
            ])
            delegate: Pane {
                id: tile
                required property var modelData
                objectName: tile.modelData.name
                padding: 12
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Accessible.name: tile.modelData.label + " " + tile.modelData.value
                background: Rectangle {
                    radius: 8
                    color: Qt.alpha(tile.Material.foreground, 0.06)
                }
                Column {
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        text: tile.modelData.label
                        font.pixelSize: 13
                        opacity: 0.75
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: tile.modelData.value
                        font.pixelSize: 22
                        font.bold: true
                    }
                }
            }
        }
    }

    Repeater {
        model: seller.sales
        delegate: SaleCard {
            sheets: seller.sheets
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
        }
    }

    Item {
        Layout.preferredHeight: 10
    }
}
