// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Stock

// "Add": a purchase of stock, kept by AddStockForm. `openFor(itemId, storeId)` opens
// it afresh (-1 for none); it closes once the server has taken the purchase and
// otherwise keeps what was typed.
TitledSheet {
    id: sheet

    property bool noteShown: false

    objectName: "addStockSheet"
    title: qsTr("Add")

    function openFor(itemId, storeId) {
        form.openFor(itemId, storeId)
        sheet.noteShown = false
        sheet.open()
    }

    AddStockForm {
        id: form
        objectName: "form"
        inventory: Inventory
        stores: Stores
        items: Items
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            objectName: "addStockItem"
            visible: form.itemName !== ""
            textFormat: Text.PlainText
            text: form.itemName
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        SearchPicker {
            objectName: "addStockPicker"
            suggestions: form.itemNames
            onPicked: function (suggestion) { form.pickItem(suggestion) }
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormDropDown {
            objectName: "addStockStore"
            field: form.store
            label: qsTr("Choose Store")
            entries: form.storeEntries
            enabled: !form.storeLocked
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormNumberField {
            objectName: "addStockQuantity"
            field: form.quantity
            label: qsTr("Quantity")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormNumberField {
            objectName: "addStockPrice"
            field: form.price
            label: qsTr("Unit Price")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            id: noteField
            objectName: "addStockNote"
            visible: sheet.noteShown
            field: form.note
            label: qsTr("Add Note")
            minLines: 3
            maxLines: 5
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20

            SubmitButton {
                objectName: "submitAddStock"
                form: form
                text: qsTr("ADD")
                Material.primary: "#3F51B5"
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "addStockNoteButton"
                iconName: sheet.noteShown ? "speaker_notes_off" : "edit_note"
                label: sheet.noteShown ? qsTr("Hide Note") : qsTr("Add Note")
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                onClicked: {
                    sheet.noteShown = !sheet.noteShown
                    if (sheet.noteShown)
                        noteField.input.forceActiveFocus()
                }
            }
        }
    }
}
