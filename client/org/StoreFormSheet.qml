// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Shop

// "Add New Shop" and "Edit": name, type and address, kept by StoreForm. `startAdd()`
// or `startEdit(id)` opens it afresh; it closes once the server has taken the
// store, and otherwise keeps what was typed.
TitledSheet {
    id: sheet

    property string buttonText: qsTr("ADD")

    objectName: storeForm.editing ? "editStoreSheet" : "addStoreSheet"

    function startAdd() {
        storeForm.startAdd()
        open()
    }
    function startEdit(storeId) {
        storeForm.startEdit(storeId)
        open()
    }

    StoreForm {
        id: storeForm
        stores: Stores
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        FormTextField {
            objectName: "storeName"
            field: storeForm.name
            label: qsTr("Shop Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormChoiceField {
            field: storeForm.type
            label: qsTr("Store Type")
            options: storeForm.typeOptions
            optionContext: "StoreType"
            Layout.leftMargin: 20
        }
        FormTextField {
            objectName: "storeAddress"
            field: storeForm.address
            label: qsTr("Address")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            onAccepted: storeForm.submit()
        }
        SubmitButton {
            objectName: "submitStore"
            form: storeForm
            text: sheet.buttonText // own text
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
