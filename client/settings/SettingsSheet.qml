// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Storage
import Ovra.Session
import Ovra.Settings

// "Settings": bulk selling, receipts, change password, themes, language, month names, cache info and
// logout. The values live in the settings controller and the cache; this sheet shows them and calls.
TitledSheet {
    id: sheet

    // The shell's one way out, which asks first while sales wait to be sent.
    required property LogoutGuard logoutGuard

    objectName: "settingsSheet"
    title: qsTr("Settings")

    actions: [
        ThemeButton {}
    ]

    ColumnLayout {
        width: parent.width
        spacing: 0

        Label {
            text: qsTr("Sales")
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: sheet.Material.primary
            leftPadding: 20
            topPadding: 8
        }
        ItemDelegate {
            objectName: "bulkSellingRow"
            Accessible.name: qsTr("Bulk Selling")
            Layout.fillWidth: true
            leftPadding: 20
            contentItem: RowLayout {
                Label {
                    text: qsTr("Bulk Selling")
                    Layout.fillWidth: true
                }
                Switch {
                    objectName: "bulkSellingSwitch"
                    Accessible.name: qsTr("Bulk Selling")
                    checked: Settings.bulkSales
                    onToggled: Settings.chooseBulkSales(checked)
                }
            }
            onClicked: Settings.flipBulkSales()
        }
        ItemDelegate {
            objectName: "receiptsEntry"
            text: qsTr("Receipts")
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: receipts.open()
        }
        ItemDelegate {
            objectName: "changePasswordEntry"
            text: qsTr("Change Password")
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: changePassword.open()
        }
        ItemDelegate {
            objectName: "themesEntry"
            text: qsTr("Themes")
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: themes.open()
        }
        RowLayout {
            objectName: "languageEntry"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 16
            Label {
                text: qsTr("Language")
                Layout.fillWidth: true
            }
            // Each language is named in itself, whichever is in use.
            ComboBox {
                objectName: "languageChoice"
                Accessible.name: qsTr("Language")
                model: Language.names
                currentIndex: Language.index
                onActivated: function (index) { Language.chooseIndex(index) }
            }
        }
        // English names the Ethiopian months after the Gregorian ones unless told to use their
        // own; every other language has names of its own, whatever this says.
        RowLayout {
            objectName: "monthNamesEntry"
            enabled: Language.code === "en"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 16
            Label {
                text: qsTr("Ethiopian month names")
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            ComboBox {
                objectName: "monthNamesChoice"
                Accessible.name: qsTr("Ethiopian month names")
                // As wide as its longer choice, whichever is shown.
                implicitContentWidthPolicy: ComboBox.WidestText
                model: [qsTr("Sep, Oct, …"), qsTr("Meskerem, Tikimt, …")]
                currentIndex: DateNames.index
                onActivated: function (index) { DateNames.chooseIndex(index) }
            }
        }
        ItemDelegate {
            objectName: "serverEntry"
            Accessible.name: qsTr("Server: %1").arg(Servers.shownAddress) // own text
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: server.open()
            contentItem: RowLayout {
                Label {
                    text: qsTr("Server")
                    Layout.fillWidth: true
                }
                Label {
                    text: Servers.shownAddress
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    opacity: 0.7
                    Layout.maximumWidth: 240
                }
            }
        }
        ItemDelegate {
            objectName: "cacheInfoEntry"
            text: qsTr("Cache Info")
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: cache.open()
        }
        MenuSeparator {
            Layout.fillWidth: true
        }
        ItemDelegate {
            objectName: "logoutEntry"
            text: qsTr("Logout")
            leftPadding: 20
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            onClicked: sheet.logoutGuard.logout()
        }
    }

    ChangePasswordSheet {
        id: changePassword
    }
    ThemeSheet {
        id: themes
    }
    CacheInfoSheet {
        id: cache
    }
    ReceiptSheet {
        id: receipts
    }
    ServerSheet {
        id: server
        lossText: sheet.logoutGuard.unsent ? sheet.logoutGuard.unsent.lossText : ""
    }
}
