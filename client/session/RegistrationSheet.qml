// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Shell
import Ovra.Session

// Registers a new business. The sheet closes once the server has taken it; the
// server's message shows as a notice either way.
TitledSheet {
    id: sheet

    required property LoginForm form

    objectName: "registrationSheet"
    title: ""
    maxHeightRatio: 0.9

    FormState {
        id: fields
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        Label {
            text: "Register"
            font.family: "Diary"
            font.pixelSize: 25
            Layout.leftMargin: 20
        }
        Label {
            text: "Register Your Business!"
            opacity: 0.7
            Layout.leftMargin: 20
        }
        MenuSeparator {
            Layout.fillWidth: true
        }
        FormTextField {
            form: fields
            key: "company_name"
            label: "Company Name"
            validators: [Validate.required("Company Name is required"), Validate.minLength(2)]
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            form: fields
            key: "first_name"
            label: "First Name"
            validators: [Validate.required("First Name is required"), Validate.minLength(2)]
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            form: fields
            key: "last_name"
            label: "Last Name"
            validators: [Validate.required("Last Name is required"), Validate.minLength(2)]
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            form: fields
            key: "email"
            label: "Email"
            inputMethodHints: Qt.ImhEmailCharactersOnly
            validators: [Validate.email()]
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "registerButton"
            form: fields
            label: "Register"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            handler: function () {
                const v = fields.values
                const task = sheet.form.registerBusiness(v.company_name, v.first_name, v.last_name, v.email)
                return new Promise(function (resolve) {
                    task.then(function (done) {
                        if (done && sheet.opened)
                            sheet.close()
                        resolve()
                    })
                })
            }
        }
    }
}
