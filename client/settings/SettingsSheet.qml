// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Storage
import Ovra.Session
import Ovra.Settings

// "Settings": bulk selling, change password, themes, cache info and logout. The values
// live in the settings controller and the cache; this sheet shows them and calls.
TitledSheet {
    id: sheet

    required property SettingsController settings
    required property CacheInfo cacheInfo
    // Logging out erases the cache, unsent sales with it: the logout asks first when there are any.
    required property UnsentSales queue

    // Logout has run; the shell goes to the login page.
    signal loggedOut()

    function logout() {
        if (sheet.queue.count === 0) {
            sheet.signOut()
            return
        }
        // Made on the overlay: a dialog declared inside the sheet would be measured as its content.
        confirmLogout.createObject(sheet.Overlay.overlay)
    }
    function signOut() {
        Accounts.logout().then(function () { sheet.loggedOut() })
    }

    objectName: "settingsSheet"
    title: "Settings"

    actions: [
        ThemeButton {
            settings: sheet.settings
        }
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
                    checked: sheet.settings.bulkSales
                    onToggled: sheet.settings.chooseBulkSales(checked)
                }
            }
            onClicked: sheet.settings.flipBulkSales()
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
            onClicked: sheet.logout()
        }
    }

    Component {
        id: confirmLogout
        ConfirmDialog {
            id: dialog
            objectName: "confirmLogout"
            Component.onCompleted: dialog.open()
            onClosed: dialog.destroy()
            title: "Log out?"
            message: sheet.queue.lossText
            confirmColor: "#F44336"
            onAnswered: function (confirmed) {
                if (confirmed)
                    sheet.signOut()
            }
        }
    }
    ChangePasswordSheet {
        id: changePassword
    }
    ThemeSheet {
        id: themes
        settings: sheet.settings
    }
    CacheInfoSheet {
        id: cache
        cacheInfo: sheet.cacheInfo
    }
}
