// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Shell

// A drop-down of entries ({ value, text }) under a label; choosing one writes its
// value into the form under the key. Validators, when given, check the value's text.
ColumnLayout {
    id: field

    required property FormState form
    required property string key
    property string label
    property var entries: []
    property var initialValue
    property var validators: []
    readonly property string error: form.errors[key] ?? ""

    spacing: 2

    Component.onCompleted: {
        form.registerField(key, validators)
        if (initialValue !== undefined) {
            combo.currentIndex = combo.indexOfValue(initialValue)
            form.setValue(key, initialValue)
        }
    }
    Component.onDestruction: form.unregisterField(key)

    Label {
        text: field.label
        visible: text !== ""
        font.pixelSize: 13
        opacity: 0.8
    }
    ComboBox {
        id: combo
        model: field.entries
        textRole: "text"
        valueRole: "value"
        currentIndex: -1
        displayText: currentIndex < 0 ? field.label : currentText
        Layout.fillWidth: true
        onActivated: field.form.setValue(field.key, currentValue)
    }
    Label {
        text: field.error
        visible: text !== ""
        color: "#F44336"
        font.pixelSize: 11
        leftPadding: 4
    }
}
