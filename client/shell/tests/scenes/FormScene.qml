// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Shell

ApplicationWindow {
    id: window

    property int submissions: 0
    readonly property FormState form: form

    width: 480
    height: 900
    visible: true

    FormState {
        id: form
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 6

        FormTextField {
            form: form
            key: "name"
            label: "Company name"
            validators: [Validate.required("required")]
            Layout.fillWidth: true
        }
        FormTextField {
            form: form
            key: "password"
            label: "Password"
            password: true
            initialValue: "abc12"
            validators: [Validate.required("Password required"), Validate.minLength(8)]
            Layout.fillWidth: true
        }
        FormTextField {
            form: form
            key: "newPassword"
            label: "New password"
            password: true
            revealed: true
            initialValue: "much-too-long-password"
            validators: [Validate.maxLength(15)]
            Layout.fillWidth: true
        }
        FormTextField {
            form: form
            key: "email"
            label: "E-mail"
            initialValue: "head@demo"
            validators: [Validate.email()]
            Layout.fillWidth: true
        }
        FormTextField {
            form: form
            key: "price"
            label: "Unit price"
            initialValue: "1,500"
            validators: [Validate.number()]
            Layout.fillWidth: true
        }
        FormTextField {
            form: form
            key: "note"
            label: "Note"
            minLines: 2
            maxLines: 4
            Layout.fillWidth: true
        }
        FormChoiceField {
            form: form
            key: "type"
            label: "Store type"
            options: ["Shop", "Storage"]
            initialValue: "Shop"
            Layout.fillWidth: true
        }
        FormDropDown {
            form: form
            key: "role"
            label: "Role"
            entries: [{ value: "Manager", text: "Manager" }, { value: "Employee", text: "Employee" }]
            initialValue: "Employee"
            Layout.fillWidth: true
        }
        SubmitButton {
            objectName: "submit"
            form: form
            label: "Save"
            handler: function () { window.submissions += 1 }
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
    }
}
