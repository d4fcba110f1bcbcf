// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

import Ovra.Kit
import Ovra.Session
import Ovra.Storage

// Shows the theme mode (light, system or dark) and moves to the next one on a tap:
// light → system → dark → light. The new mode is saved by the settings.
IconButton {
    id: button

    objectName: "themeButton"
    iconName: Settings.themeMode === ThemeModes.Light ? "light_mode"
          : Settings.themeMode === ThemeModes.Dark ? "dark_mode" : "brightness_auto"
    label: qsTr("Theme: %1").arg(Settings.themeModeLabel)
    onClicked: Settings.chooseNextThemeMode()
}
