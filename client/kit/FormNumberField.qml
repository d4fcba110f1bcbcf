// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

import Ovra.Kit

// A form field for a number: only digits with at most one point can be typed, and
// the keyboard is numeric. The form reads the value with NumberField::parse, so an
// emptied field stores nothing.
FormTextField {
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    inputValidator: NumberValidator {}
}
