// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One of the day's latest sales, read from a row of a SaleListModel: shop, seller and
// time over the item, quantity × unit price and total.
Pane {
    id: row

    required property string storeName
    required property string sellerName
    required property string time
    required property string itemName
    required property string quantity
    required property string unitPrice
    required property string totalPrice
    required property color timesColor

    padding: 10
    Material.elevation: 1
    Accessible.role: Accessible.ListItem
    Accessible.name: row.itemName + ", " + row.quantity + " × " + row.unitPrice + ", " + row.time

    GridLayout {
        anchors.fill: parent
        columns: 3
        columnSpacing: 8
        rowSpacing: 4

        Label {
            text: row.storeName
            opacity: 0.7
            Layout.fillWidth: true
        }
        Label {
            text: row.sellerName
            opacity: 0.7
            Layout.fillWidth: true
        }
        Label {
            text: row.time
            opacity: 0.7
        }
        Label {
            objectName: "saleItemName"
            text: row.itemName
            elide: Text.ElideRight
            font.bold: true
            Layout.fillWidth: true
        }
        Label {
            textFormat: Text.StyledText
            text: row.quantity + " <font color='" + row.timesColor + "'>×</font> " + row.unitPrice
            Layout.fillWidth: true
        }
        Label {
            text: row.totalPrice
            font.bold: true
            horizontalAlignment: Text.AlignRight
        }
    }
}
