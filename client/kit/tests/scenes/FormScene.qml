// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Kit.Scenes

ApplicationWindow {
    id: window

    readonly property SceneForm form: form

    width: 480
    height: 900
    visible: true

    SceneForm {
        id: form
        Component.onCompleted: start({ password: "abc12", newPassword: "much-too-long-password", email: "head@demo",
                                       price: "1,500", type: "Shop", role: "Employee" })
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 6

        FormTextField {
            field: form.name
            label: "Company name"
            Layout.fillWidth: true
        }
        FormTextField {
            field: form.password
            label: "Password"
            password: true
            Layout.fillWidth: true
        }
        FormTextField {
            field: form.newPassword
            label: "New password"
            password: true
            revealed: true
            Layout.fillWidth: true
        }
        FormTextField {
            field: form.email
            label: "E-mail"
            Layout.fillWidth: true
        }
        FormTextField {
            field: form.price
            label: "Unit price"
            Layout.fillWidth: true
        }
        FormTextField {
            field: form.note
            label: "Note"
            minLines: 2
            maxLines: 4
            Layout.fillWidth: true
        }
        FormChoiceField {
            field: form.type
            label: "Store type"
            options: ["Shop", "Storage"]
            Layout.fillWidth: true
        }
        FormDropDown {
            field: form.role
            label: "Role"
            entries: [{ value: "Manager", text: "Manager" }, { value: "Employee", text: "Employee" }]
            Layout.fillWidth: true
        }
        SubmitButton {
            objectName: "submit"
            form: form
            text: "Save"
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
    }
}
