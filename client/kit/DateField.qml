// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// A date under a caption, as a button that opens the date picker on it. `day` is a day key
// ("2024-03-05"), usually bound to the page's value; choosing a day says `picked` with it,
// and the page takes it (the field does not overwrite its own binding). With `yearOnly` it shows and
// chooses a year. The calendar, language, clock and limits are handed to the picker.
ColumnLayout {
    id: control

    property string label
    property string day: ""
    property alias gregorian: picker.gregorian
    property alias language: picker.language
    property alias clock: picker.clock
    property alias minimum: picker.minimum
    property alias maximum: picker.maximum
    property alias yearOnly: picker.yearOnly
    property string error: ""
    readonly property DatePicker picker: picker
    // What the button shows; the picker's short writing of the day unless told otherwise.
    property string text: control.day === "" ? qsTr("Choose")
                                             : control.yearOnly ? String(picker.model.selectedYear)
                                             : picker.model.selectedText

    signal picked(string day)

    function openPicker() {
        picker.show(control.day)
    }

    spacing: 2

    Label {
        textFormat: Text.PlainText
        text: control.label
        visible: text !== ""
        font.pixelSize: 13
        opacity: 0.8
        Accessible.ignored: true
    }
    Button {
        id: button
        objectName: control.objectName === "" ? "dateButton" : control.objectName + "Button"
        flat: false
        Layout.fillWidth: true
        Accessible.name: control.day === "" ? control.label
                         : qsTr("%1: %2").arg(control.label)
                                         .arg(control.yearOnly ? String(picker.model.selectedYear)
                                                               : picker.model.selectedName)
        onClicked: control.openPicker()
        // Outlined like a field, so it reads as a value to change rather than an action.
        background: Rectangle {
            implicitHeight: 44
            radius: 4
            color: button.hovered ? Qt.rgba(button.Material.foreground.r, button.Material.foreground.g,
                                            button.Material.foreground.b, 0.05) : "transparent"
            border.width: button.activeFocus ? 2 : 1
            border.color: button.activeFocus ? button.Material.accent
                        : control.error !== "" ? button.Material.color(Material.Red)
                        : Qt.rgba(button.Material.foreground.r, button.Material.foreground.g,
                                  button.Material.foreground.b, 0.3)
        }
        contentItem: RowLayout {
            spacing: 8
            Icon {
                name: "calendar_today"
                size: 20
                color: button.Material.foreground
            }
            Label {
                textFormat: Text.PlainText
                text: control.text
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
        }
    }
    ErrorText {
        text: control.error
        Layout.fillWidth: true
    }

    // The picker's chosen day is the field's, so what the button shows follows the calendar
    // and the language.
    Binding {
        target: picker.model
        property: "selected"
        value: control.day
    }
    DatePicker {
        id: picker
        title: control.label === "" ? (control.yearOnly ? qsTr("Choose a year") : qsTr("Choose a date")) : control.label
        onPicked: day => control.picked(day)
    }
}
