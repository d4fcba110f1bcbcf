// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session

// Registers a new business. The sheet closes once the server has taken it; the
// server's message shows as a notice either way.
TitledSheet {
    id: sheet


    objectName: "registrationSheet"
    title: ""
    maxHeightRatio: 0.9

    onAboutToShow: registration.reset()

    RegistrationForm {
        id: registration
        service: Accounts
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        Label {
            text: qsTr("Register")
            font.family: "Diary"
            font.pixelSize: 25
            Layout.leftMargin: 20
        }
        Label {
            text: qsTr("Register Your Business!")
            opacity: 0.7
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        MenuSeparator {
            Layout.fillWidth: true
        }
        FormTextField {
            field: registration.companyName
            label: qsTr("Company Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            field: registration.firstName
            label: qsTr("First Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            field: registration.lastName
            label: qsTr("Last Name")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            field: registration.email
            label: qsTr("Email")
            inputMethodHints: Qt.ImhEmailCharactersOnly
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "registerButton"
            form: registration
            text: qsTr("Register")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
