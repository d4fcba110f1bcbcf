// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

import Ovra.Storage

// Shows the theme mode (light, system or dark) and moves to the next one on a tap:
// light → system → dark → light. The new mode is saved by the settings.
ToolButton {
    id: button

    required property SettingsController settings

    objectName: "themeButton"
    font.pixelSize: 20
    text: button.settings.themeMode === "light" ? "\u2600" : button.settings.themeMode === "dark" ? "\u263E" : "\u25D0"
    Accessible.name: "Theme: " + button.settings.themeModeLabel
    onClicked: button.settings.chooseNextThemeMode()
}
