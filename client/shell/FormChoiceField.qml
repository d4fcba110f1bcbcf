// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Shell

// A choice of one option among a few, as radio buttons under a label, side by
// side or one under another. The chosen option goes into the form under the key.
ColumnLayout {
    id: field

    required property FormState form
    required property string key
    property string label
    property var options: []
    property string initialValue
    property bool vertical: false

    spacing: 0

    Component.onCompleted: form.setValue(key, initialValue)

    Label {
        text: field.label
        visible: text !== ""
        font.pixelSize: 13
        opacity: 0.8
    }

    GridLayout {
        columns: field.vertical ? 1 : Math.max(1, field.options.length)
        columnSpacing: 8
        rowSpacing: 0

        Repeater {
            model: field.options
            delegate: RadioButton {
                required property string modelData
                text: modelData
                checked: modelData === field.initialValue
                onToggled: if (checked) field.form.setValue(field.key, modelData)
            }
        }
    }
}
