// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Stock

// Edits one item's name, barcodes, minimum restock and description, kept by EditItemForm.
// `startEdit(record)` opens it with the item's values; it closes once the server took
// the change and otherwise keeps what was typed.
TitledSheet {
    id: sheet

    objectName: "editItemSheet"

    function startEdit(record) {
        itemForm.startEditRecord(record)
        open()
    }

    EditItemForm {
        id: itemForm
        service: Items
        onSubmitted: if (sheet.opened) sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        FormTextField {
            objectName: "editItemName"
            field: itemForm.name
            label: qsTr("Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormTextField {
            id: barcodeField
            objectName: "editItemBarcodes"
            field: itemForm.barcodes
            label: qsTr("Barcode")
            hint: qsTr("Scan or type; several apart by commas")
            catchKeys: true
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            // A scanner ends each code with Enter: the field stays for the next code.
            onKeyPressed: function (event) {
                const codes = barcodeField.field.text
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && codes.trim() !== ""
                        && !/[,;\s]$/.test(codes)) {
                    barcodeField.field.text = codes + ", "
                    event.accepted = true
                }
            }
        }
        FormNumberField {
            objectName: "editMinRestock"
            field: itemForm.minRestock
            label: qsTr("Min Restock")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "editItemDescription"
            field: itemForm.description
            label: qsTr("Description (optional)")
            minLines: 3
            maxLines: 6
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "saveItemButton"
            form: itemForm
            text: qsTr("SAVE")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
