// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Stock

// Edits one item's name, minimum restock and description, kept by EditItemForm.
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
            label: "Name"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormNumberField {
            objectName: "editMinRestock"
            field: itemForm.minRestock
            label: "Min Restock"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "editItemDescription"
            field: itemForm.description
            label: "Description (optional)"
            minLines: 3
            maxLines: 6
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "saveItemButton"
            form: itemForm
            text: "SAVE"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
