// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Shop

// "Add New Customer" and "Update Customer '…'": name, phone number, address and note,
// kept by CustomerForm. `startAdd()` or `startEdit(id, title)` opens it afresh; it
// closes once the server has taken the customer and otherwise keeps what was typed.
TitledSheet {
    id: sheet

    // The edit's title names the customer, as the list words it.
    property string editTitle

    title: customerForm.editing ? sheet.editTitle : qsTr("Add New Customer")
    objectName: customerForm.editing ? "editCustomerSheet" : "addCustomerSheet"

    function startAdd() {
        customerForm.startAdd()
        open()
    }
    function startEdit(customerId, title) {
        sheet.editTitle = title
        customerForm.startEdit(customerId)
        open()
    }

    CustomerForm {
        id: customerForm
        customers: Customers
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        FormTextField {
            objectName: "customerName"
            field: customerForm.name
            label: qsTr("Name")
            hint: qsTr("eg. Customer name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormTextField {
            objectName: "customerPhone"
            field: customerForm.phonenumber
            label: qsTr("Phonenumber")
            inputValidator: RegularExpressionValidator {
                regularExpression: customerForm.phoneInput
            }
            inputMethodHints: Qt.ImhDigitsOnly
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "customerAddress"
            field: customerForm.address
            label: qsTr("Address (optional)")
            hint: qsTr("eg. City, zone, ...")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "customerNote"
            field: customerForm.note
            label: qsTr("Note (optional)")
            hint: qsTr("eg. some description about the customer")
            minLines: 4
            maxLines: 4
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "submitCustomer"
            form: customerForm
            text: customerForm.editing ? qsTr("Save") : qsTr("Add") // own text
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
