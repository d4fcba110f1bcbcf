// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// A one-line text field bound to a typed form's field that lets through only what
// `pattern` allows as typed (digits of a phone number, an amount with one decimal
// point). Its label stays above the text once there is some; the error shows under it.
ColumnLayout {
    id: control

    required property FormField field
    required property var pattern
    property string label
    property int maximumLength: 32767
    property int inputMethodHints: Qt.ImhNone

    signal accepted()

    spacing: 2

    Label {
        text: control.label
        font.pixelSize: 12
        color: input.activeFocus ? control.Material.accent : control.Material.hintTextColor
        opacity: control.field.text !== "" ? 1 : 0
        leftPadding: 4
        Accessible.ignored: true
    }

    TextField {
        id: input
        placeholderText: control.label
        text: control.field.text
        maximumLength: control.maximumLength
        inputMethodHints: control.inputMethodHints
        validator: RegularExpressionValidator {
            regularExpression: control.pattern
        }
        Layout.fillWidth: true
        Accessible.name: control.label
        Accessible.description: control.field.error
        onTextEdited: control.field.text = text
        onAccepted: {
            control.accepted()
            nextItemInFocusChain().forceActiveFocus()
        }
    }

    ErrorText {
        text: control.field.error
        Layout.fillWidth: true
    }
}
