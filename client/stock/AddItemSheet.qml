// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Stock

// "Add New Item": a name, its barcodes and an optional description, kept by AddItemForm. Each
// opening starts empty; the sheet closes once the server has the item and otherwise
// keeps what was typed.
TitledSheet {
    id: sheet

    objectName: "addItemSheet"
    title: qsTr("Add New Item")

    onAboutToShow: itemForm.reset()

    AddItemForm {
        id: itemForm
        service: Items
        onSubmitted: if (sheet.opened) sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        FormTextField {
            objectName: "itemName"
            field: itemForm.name
            label: qsTr("Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormTextField {
            id: barcodeField
            objectName: "itemBarcodes"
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
        FormTextField {
            objectName: "itemDescription"
            field: itemForm.description
            label: qsTr("Description (optional)")
            minLines: 3
            maxLines: 6
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "addItemButton"
            form: itemForm
            text: qsTr("ADD")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
