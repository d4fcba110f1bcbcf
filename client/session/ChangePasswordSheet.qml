// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session

// "Change Password": the old password and the new one twice. Checks and the call are
// PasswordForm's; each opening starts empty, and the sheet closes once the server
// took the change.
TitledSheet {
    id: sheet


    objectName: "changePasswordSheet"
    title: qsTr("Change Password")

    onAboutToShow: passwords.reset()

    PasswordForm {
        id: passwords
        service: Accounts
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        FormTextField {
            objectName: "oldPassword"
            field: passwords.oldPassword
            label: qsTr("Old password")
            password: true
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 10
        }
        FormTextField {
            objectName: "newPassword"
            field: passwords.newPassword
            label: qsTr("Enter new password")
            password: true
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "repeatPassword"
            field: passwords.repeat
            label: qsTr("Enter new password again")
            password: true
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            onAccepted: passwords.submit()
        }
        SubmitButton {
            objectName: "changeButton"
            form: passwords
            text: qsTr("Change")
            font.pixelSize: 16
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
