// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Sales

// "Delete Sale": the sale in one line, the reason, and the red "Delete". It closes once
// the server has taken the delete and stays open when it refused; `finished` follows
// every closing, however it came.
TitledSheet {
    id: sheet

    // The sale's row (or a copy of one) by its role names.
    required property var sale

    signal finished()

    objectName: "deleteSaleSheet"
    title: qsTr("Delete Sale")

    Component.onCompleted: form.start(sheet.sale.saleDay, sheet.sale.saleId, sheet.sale.reasonRequired)
    onClosed: sheet.finished()

    DeleteSaleForm {
        id: form
        objectName: "form"
        salesService: Sales
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8

            Label {
                textFormat: Text.PlainText
                text: sheet.sale.itemName
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.preferredWidth: 1
            }
            Row {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                clip: true
                Label {
                    textFormat: Text.PlainText
                    text: sheet.sale.quantity
                }
                Label {
                    text: " × "
                    color: sheet.Material.primary
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    text: sheet.sale.unitPrice
                }
            }
            Label {
                textFormat: Text.PlainText
                text: sheet.sale.totalPrice
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignRight
                Layout.fillWidth: true
                Layout.preferredWidth: 1
            }
        }

        FormTextField {
            objectName: "deleteReason"
            field: form.reason
            label: qsTr("Reason")
            minLines: 2
            maxLines: 4
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }

        SubmitButton {
            objectName: "confirmDeleteSale"
            form: form
            text: qsTr("Delete")
            Material.primary: "#F44336"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
