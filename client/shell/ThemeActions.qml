// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Storage
import Ovra.Settings

// The app bar's actions: a circle in the primary colour that opens "Change theme",
// the theme button, and a gap of 10.
RowLayout {
    id: actions

    required property SettingsController settings

    spacing: 4

    Rectangle {
        objectName: "colorCircle"
        width: 20
        height: 20
        radius: 10
        color: actions.settings.primaryColor
        Accessible.role: Accessible.Button
        Accessible.name: "Theme colour: " + actions.settings.primaryColorName
        Accessible.onPressAction: themeSheet.open()
        TapHandler {
            onTapped: themeSheet.open()
        }
    }
    ThemeButton {
        settings: actions.settings
    }
    Item {
        implicitWidth: 10
    }

    ThemeSheet {
        id: themeSheet
        settings: actions.settings
    }
}
