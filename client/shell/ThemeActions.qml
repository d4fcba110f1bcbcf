// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Session
import Ovra.Settings

// The app bar's actions: a circle in the primary colour that opens "Change theme",
// the theme button, and a gap of 10.
RowLayout {
    id: actions

    spacing: 4

    Rectangle {
        objectName: "colorCircle"
        width: 20
        height: 20
        radius: 10
        color: Settings.primaryColor
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Theme colour: %1").arg(qsTranslate("ColorPalette", Settings.primaryColorName))
        Accessible.onPressAction: themeSheet.open()
        TapHandler {
            onTapped: themeSheet.open()
        }
    }
    ThemeButton {}
    Item {
        implicitWidth: 10
    }

    ThemeSheet {
        id: themeSheet
    }
}
