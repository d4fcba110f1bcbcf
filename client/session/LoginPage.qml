// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Shell
import Ovra.Session

// Where every signed-out member lands: the sign-in form, the registration sheet and
// the maker's links. The sign-in sequence runs in LoginForm; `signedIn` tells the
// router to move on.
Page {
    id: page

    required property AccountService accounts
    // The logo as the theme draws it, and the heading's colour.
    property url logoSource
    property color headingColor: Material.primary
    // The colour and theme buttons of the app bar, given by the shell.
    property Component barActions

    signal signedIn()

    objectName: "loginPage"

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Loader { sourceComponent: page.barActions }
        }
    }

    LoginForm {
        id: login
        service: page.accounts
        onSignedIn: page.signedIn()
    }

    FormState {
        id: form
    }

    BreakpointValue {
        id: bodyWidth
        windowWidth: page.width
        fallback: page.width
        at768: Math.min(500, page.width)
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(column.implicitHeight + 40, height)
        clip: true

        ColumnLayout {
            id: column
            width: bodyWidth.value - 40
            x: (page.width - width) / 2
            y: Math.max(20, (parent.height - implicitHeight) / 2)
            spacing: 14

            Image {
                source: page.logoSource
                sourceSize.width: 50
                sourceSize.height: 50
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: "Stock Management System"
                font.pixelSize: 18
                color: page.headingColor
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            FormTextField {
                objectName: "loginName"
                form: form
                key: "email_or_phonenumber"
                label: "Email or Phonenumber"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                validators: [Validate.required("Email or Phonenumber is required!")]
                Layout.fillWidth: true
            }
            FormTextField {
                objectName: "password"
                form: form
                key: "password"
                label: "Password"
                password: true
                validators: [Validate.required("Password required"), Validate.minLength(4), Validate.maxLength(15)]
                Layout.fillWidth: true
            }
            SubmitButton {
                objectName: "loginButton"
                form: form
                label: "LOGIN"
                Layout.fillWidth: true
                handler: function () {
                    return login.signIn(form.values.email_or_phonenumber, form.values.password)
                }
            }
            MenuSeparator {
                Layout.fillWidth: true
            }
            Label {
                objectName: "registerLink"
                text: "New To Ovra? Register"
                color: page.Material.accent
                font.underline: true
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                TapHandler {
                    onTapped: registration.open()
                }
            }
            Label {
                text: "<a href=\"web\">" + MakerLinks.webSiteLabel + "</a> \u2022 <a href=\"0\">"
                      + MakerLinks.supportPhones[0] + "</a> \u2022 <a href=\"1\">" + MakerLinks.supportPhones[1] + "</a>"
                textFormat: Text.StyledText
                linkColor: page.Material.accent
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                onLinkActivated: function (link) {
                    if (link === "web")
                        MakerLinks.open(MakerLinks.webSite)
                    else
                        MakerLinks.dial(MakerLinks.supportPhones[Number(link)])
                }
            }
        }
    }

    RegistrationSheet {
        id: registration
        form: login
    }
}
