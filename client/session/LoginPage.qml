// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session

// Where every signed-out member lands: the sign-in form, the registration sheet and
// the maker's links. The sign-in sequence runs in LoginForm; `signedIn` tells the
// router to move on.
Page {
    id: page

    // The logo as the theme draws it, and the heading's colour.
    property url logoSource
    property color headingColor: Material.primary
    // The colour and theme buttons of the app bar, given by the shell.
    property Component barActions

    signal signedIn()

    objectName: "loginPage"

    // A keyboard user types the e-mail or phone at once, after a start or a logout alike.
    Component.onCompleted: loginName.input.forceActiveFocus()
    StackView.onActivated: loginName.input.forceActiveFocus()

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            // The language is chosen before signing in too: the person at the till may not
            // read the one the last seller left.
            ToolButton {
                id: languageButton
                objectName: "loginLanguageButton"
                text: Language.names[Language.index] ?? "" // own text
                font.capitalization: Font.MixedCase
                Accessible.name: qsTr("Language: %1").arg(text)
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Language")
                onClicked: languageMenu.open()
                Menu {
                    id: languageMenu
                    objectName: "loginLanguageMenu"
                    y: languageButton.height
                    Repeater {
                        model: Language.names
                        MenuItem {
                            required property string modelData
                            required property int index
                            objectName: "loginLanguage" + index
                            text: modelData // own text
                            highlighted: index === Language.index
                            onTriggered: Language.chooseIndex(index)
                        }
                    }
                }
            }
            // Instantiators, unlike loaders, also build components bound to the file
            // that hands them in.
            Item {
                id: barActionsSlot
                property Item actions: null
                implicitWidth: actions ? actions.width : 0
                implicitHeight: actions ? actions.height : 0
            }
            Instantiator {
                model: page.barActions ? [page.barActions] : []
                delegate: page.barActions
                onObjectAdded: function (index, actions) {
                    actions.parent = barActionsSlot
                    barActionsSlot.actions = actions
                }
            }
        }
    }

    // What the app puts under the form: the maker's web site and support numbers.
    property Component supportLine

    LoginForm {
        id: login
        service: Accounts
        onSignedIn: page.signedIn()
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
                text: qsTr("Stock Management System")
                font.pixelSize: 18
                color: page.headingColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            FormTextField {
                id: loginName
                objectName: "loginName"
                field: login.loginName
                label: qsTr("Email or Phonenumber")
                inputMethodHints: Qt.ImhEmailCharactersOnly
                Layout.fillWidth: true
            }
            FormTextField {
                objectName: "password"
                field: login.password
                label: qsTr("Password")
                password: true
                Layout.fillWidth: true
                onAccepted: login.submit()
            }
            SubmitButton {
                objectName: "loginButton"
                form: login
                text: qsTr("LOGIN")
                Layout.fillWidth: true
            }
            MenuSeparator {
                Layout.fillWidth: true
            }
            Label {
                objectName: "registerLink"
                text: qsTr("New To Ovra? Register")
                color: page.Material.accent
                font.underline: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.role: Accessible.Link
                Accessible.name: text
                Accessible.onPressAction: registration.open()
                TapHandler {
                    onTapped: registration.open()
                }
            }
            Item {
                id: supportLineSlot
                property Item line: null
                implicitWidth: line ? line.implicitWidth : 0
                implicitHeight: line ? line.height : 0
                Layout.fillWidth: true
            }
            Instantiator {
                model: page.supportLine ? [page.supportLine] : []
                delegate: page.supportLine
                onObjectAdded: function (index, line) {
                    line.parent = supportLineSlot
                    line.width = Qt.binding(function () { return supportLineSlot.width })
                    supportLineSlot.line = line
                }
            }
            // Which server this computer signs in to; a shop's tills pick theirs here.
            ItemDelegate {
                objectName: "serverLine"
                Layout.alignment: Qt.AlignHCenter
                Accessible.name: qsTr("Server: %1. Change the server").arg(Servers.shownAddress) // own text
                onClicked: serverSheet.open()
                contentItem: RowLayout {
                    spacing: 6
                    Icon {
                        name: "dns"
                        size: 16
                        opacity: 0.7
                    }
                    Label {
                        text: qsTr("Server: %1").arg(Servers.shownAddress)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        opacity: 0.7
                    }
                }
            }
        }
    }

    ServerSheet {
        id: serverSheet
    }

    RegistrationSheet {
        id: registration
    }
}
