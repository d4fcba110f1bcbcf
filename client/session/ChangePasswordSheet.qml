// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Shell
import Ovra.Session

// "Change Password": the old password and the new one twice. Checks and the call are
// PasswordForm's; the sheet clears and closes once the server took the change.
TitledSheet {
    id: sheet

    required property AccountService accounts

    objectName: "changePasswordSheet"
    title: "Change Password"

    PasswordForm {
        id: passwords
        service: sheet.accounts
        onChanged: {
            oldField.text = ""
            newField.text = ""
            repeatField.text = ""
            sheet.close()
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 25

        component PasswordField: ColumnLayout {
            property alias text: input.text
            property alias label: input.placeholderText
            property string error
            spacing: 2
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            TextField {
                id: input
                echoMode: TextInput.Password
                Layout.fillWidth: true
            }
            Label {
                text: parent.error
                visible: text !== ""
                color: "#F44336"
                font.pixelSize: 11
            }
        }

        PasswordField {
            id: oldField
            objectName: "oldPassword"
            label: "Old password"
            error: passwords.oldPasswordError
            Layout.topMargin: 10
        }
        PasswordField {
            id: newField
            objectName: "newPassword"
            label: "Enter new password"
            error: passwords.newPasswordError
        }
        PasswordField {
            id: repeatField
            objectName: "repeatPassword"
            label: "Enter new password again"
            error: passwords.repeatError
        }
        BusyButton {
            objectName: "changeButton"
            text: "Change"
            font.pixelSize: 16
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            task: function () {
                return passwords.change(oldField.text, newField.text, repeatField.text)
            }
        }
    }
}
