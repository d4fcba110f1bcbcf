// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Stock

// The correction of one stock row, titled with the item and the store, kept by
// ChangeStockForm. It closes once the server has taken the change.
TitledSheet {
    id: sheet

    property bool noteShown: false

    objectName: "changeStockSheet"

    // The row's store and item ids (-1 for none), names, and its quantity and price as
    // the number fields start with them.
    function openFor(storeId, itemId, itemName, storeName, quantity, price) {
        form.openFor(storeId, itemId, itemName, quantity, price)
        sheet.title = qsTr("%1 in %2").arg(itemName).arg(storeName)
        sheet.noteShown = false
        sheet.open()
    }

    ChangeStockForm {
        id: form
        objectName: "form"
        inventory: Inventory
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            textFormat: Text.PlainText
            text: form.itemName
            font.pixelSize: 29
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormNumberField {
            objectName: "changeQuantity"
            field: form.quantity
            label: qsTr("Quantity")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormNumberField {
            objectName: "changePrice"
            field: form.price
            label: qsTr("Price")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            id: noteField
            objectName: "changeNote"
            visible: sheet.noteShown
            field: form.note
            label: qsTr("Note")
            minLines: 3
            maxLines: 10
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
                objectName: "submitChange"
                form: form
                text: qsTr("CHANGE")
                Material.primary: "#FF9800"
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "changeNoteButton"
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
