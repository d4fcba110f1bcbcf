// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// A drop-down of entries ({ value, text }) under a caption, bound to one field of a
// typed form: choosing an entry writes its value (as text) into the field. The label
// shows in the drop-down while nothing is chosen; the caption above it is the label
// unless told otherwise (two drop-downs with one label tell themselves apart by it).
ColumnLayout {
    id: control

    required property FormField field
    property string label
    property string caption: control.label
    property var entries: []

    spacing: 2

    Label {
        textFormat: Text.PlainText
        text: control.caption
        visible: text !== ""
        font.pixelSize: 13
        opacity: 0.8
        Accessible.ignored: true
    }
    ComboBox {
        id: combo
        model: control.entries
        textRole: "text"
        valueRole: "value"
        currentIndex: control.field.text === "" ? -1 : indexOfValue(control.field.text)
        displayText: currentIndex < 0 ? control.label : currentText
        Layout.fillWidth: true
        Accessible.name: control.caption
        onActivated: control.field.text = String(currentValue)
        delegate: MenuItem {
            id: entry
            required property int index
            required property var modelData
            text: entry.modelData.text
            width: ListView.view.width
            highlighted: combo.highlightedIndex === entry.index
            contentItem: Label {
                textFormat: Text.PlainText
                text: entry.modelData.text
                color: combo.currentIndex === entry.index ? combo.Material.accent : combo.Material.foreground
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
    ErrorText {
        text: control.field.error
        Layout.fillWidth: true
    }
}
