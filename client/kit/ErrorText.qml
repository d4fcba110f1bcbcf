// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.Kit

// The error under a field, in the theme's error colour; takes no room when empty.
Label {
    visible: text !== ""
    color: ThemeColors.error(Material.theme === Material.Dark)
    font.pixelSize: 11
    leftPadding: 4
    wrapMode: Text.Wrap
}
