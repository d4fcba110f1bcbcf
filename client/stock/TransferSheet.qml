// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Stock

// "Transfer": moves stock of one item between two stores, kept by TransferForm.
// `openFor(itemId)` opens it afresh (-1 for no item); it closes once the server has
// made the move and otherwise keeps what was typed.
TitledSheet {
    id: sheet

    property bool noteShown: false

    objectName: "transferSheet"
    title: qsTr("Transfer")

    function openFor(itemId) {
        form.openFor(itemId)
        sheet.noteShown = false
        sheet.open()
    }

    TransferForm {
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
            objectName: "transferItem"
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
            objectName: "transferPicker"
            suggestions: form.itemNames
            onPicked: function (suggestion) { form.pickItem(suggestion) }
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormDropDown {
            objectName: "transferSource"
            field: form.source
            label: qsTr("Choose Store")
            caption: qsTr("From")
            entries: form.storeEntries
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormDropDown {
            objectName: "transferDestination"
            field: form.destination
            label: qsTr("Choose Store")
            caption: qsTr("To")
            entries: form.storeEntries
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormNumberField {
            objectName: "transferQuantity"
            field: form.quantity
            label: qsTr("Quantity")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            id: noteField
            objectName: "transferNote"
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
                objectName: "submitTransfer"
                form: form
                text: qsTr("TRANSFER")
                Material.primary: "#E91E63"
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "transferNoteButton"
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
