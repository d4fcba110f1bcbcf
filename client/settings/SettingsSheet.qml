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

// "Settings": bulk selling, receipts, change password, themes, cache info and logout. The values
// live in the settings controller and the cache; this sheet shows them and calls.
TitledSheet {
    id: sheet

    // The shell's one way out, which asks first while sales wait to be sent.
    required property LogoutGuard logoutGuard

    objectName: "settingsSheet"
    title: "Settings"

    actions: [
        ThemeButton {}
    ]

    ColumnLayout {
        width: parent.width
        spacing: 0

        Label {
            text: "Sales"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: sheet.Material.primary
            leftPadding: 20
            topPadding: 8
        }
        ItemDelegate {
            objectName: "bulkSellingRow"
            Accessible.name: "Bulk Selling"
            Layout.fillWidth: true
            leftPadding: 20
            contentItem: RowLayout {
                Label {
                    text: "Bulk Selling"
                    Layout.fillWidth: true
                }
                Switch {
                    objectName: "bulkSellingSwitch"
                    Accessible.name: "Bulk Selling"
                    checked: Settings.bulkSales
                    onToggled: Settings.chooseBulkSales(checked)
                }
            }
            onClicked: Settings.flipBulkSales()
        }
        ItemDelegate {
            objectName: "receiptsEntry"
            text: "Receipts"
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: receipts.open()
        }
        ItemDelegate {
            objectName: "changePasswordEntry"
            text: "Change Password"
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: changePassword.open()
        }
        ItemDelegate {
            objectName: "themesEntry"
            text: "Themes"
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: themes.open()
        }
        ItemDelegate {
            objectName: "serverEntry"
            Accessible.name: "Server: " + Servers.shownAddress // own text
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: server.open()
            contentItem: RowLayout {
                Label {
                    text: "Server"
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
            text: "Cache Info"
            leftPadding: 20
            Layout.fillWidth: true
            onClicked: cache.open()
        }
        MenuSeparator {
            Layout.fillWidth: true
        }
        ItemDelegate {
            objectName: "logoutEntry"
            text: "Logout"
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
