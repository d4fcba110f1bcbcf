// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

import Ovra.Kit
import Ovra.Storage

// Shows the theme mode (light, system or dark) and moves to the next one on a tap:
// light → system → dark → light. The new mode is saved by the settings.
IconButton {
    id: button

    required property SettingsController settings

    objectName: "themeButton"
    iconName: button.settings.themeMode === ThemeModes.Light ? "light_mode"
          : button.settings.themeMode === ThemeModes.Dark ? "dark_mode" : "brightness_auto"
    label: "Theme: " + button.settings.themeModeLabel
    onClicked: button.settings.chooseNextThemeMode()
}
