// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit

// A choice of one option among a few, as radio buttons under a label, side by
// side or one under another, bound to one field of a typed form.
ColumnLayout {
    id: control

    required property FormField field
    property string label
    property var options: []
    // The context the options are translated in when they are shown; the field keeps the
    // option itself (the word the server takes), so only what is drawn follows the language.
    property string optionContext
    property bool vertical: false

    spacing: 0

    Label {
        textFormat: Text.PlainText
        text: control.label
        visible: text !== ""
        font.pixelSize: 13
        opacity: 0.8
        Accessible.ignored: true
    }

    GridLayout {
        columns: control.vertical ? 1 : Math.max(1, control.options.length)
        columnSpacing: 8
        rowSpacing: 0

        Repeater {
            model: control.options
            delegate: RadioButton {
                id: option
                required property string modelData
                readonly property string shown: control.optionContext === ""
                                                ? option.modelData : qsTranslate(control.optionContext, option.modelData)
                text: option.shown // own text
                checked: modelData === control.field.text
                Accessible.name: control.label + ": " + option.shown
                onToggled: if (checked) control.field.text = modelData
            }
        }
    }

    ErrorText {
        text: control.field.error
        Layout.fillWidth: true
    }
}
