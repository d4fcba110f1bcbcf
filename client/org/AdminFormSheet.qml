// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Shop

// "Add new admin": names, e-mail, role and store, kept by AdminForm. `startAdd()` opens
// it empty; it closes once the server has created the account.
TitledSheet {
    id: sheet

    title: qsTr("Add new admin")
    objectName: "addAdminSheet"

    function startAdd() {
        adminForm.reset()
        open()
    }

    AdminForm {
        id: adminForm
        staff: Staff
        stores: Stores
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        FormTextField {
            objectName: "adminFirstName"
            field: adminForm.firstName
            label: qsTr("First Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormTextField {
            objectName: "adminLastName"
            field: adminForm.lastName
            label: qsTr("Last Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "adminEmail"
            field: adminForm.email
            label: qsTr("Email")
            inputMethodHints: Qt.ImhEmailCharactersOnly
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormChoiceField {
            objectName: "adminRole"
            field: adminForm.role
            label: qsTr("Role")
            options: adminForm.roleOptions
            optionContext: "AdminRole"
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormDropDown {
            objectName: "adminStore"
            field: adminForm.store
            label: qsTr("Choose Admin's Store")
            entries: adminForm.storeEntries
            enabled: !adminForm.storeLocked
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "submitAdmin"
            form: adminForm
            text: qsTr("ADD")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
