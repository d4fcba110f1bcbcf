// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

import Ovra.Kit
import Ovra.Storage
import Ovra.Settings

// "Change theme": the colour chooser in a sheet.
TitledSheet {
    id: sheet

    objectName: "themeSheet"
    title: qsTr("Change theme")

    Item {
        width: parent.width
        implicitHeight: chooser.implicitHeight + 28

        ColorChooser {
            id: chooser
            x: 20
            y: 8
            width: parent.width - 40
        }
    }
}
