// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Shell

// A text field of a form: writes its text into the form under its key on every
// change and shows the form's error for that key under it. More than one line
// gives a multi-line field whose enter key starts a new line; a single-line
// field's enter key moves to the next field. Password fields hide the text and
// carry an eye button.
ColumnLayout {
    id: field

    required property FormState form
    required property string key
    property string label
    property var validators: []
    property int minLines: 1
    property int maxLines: 1
    property string initialValue
    property bool password: false
    property int inputMethodHints: Qt.ImhNone
    property bool revealed: false
    readonly property string text: maxLines > 1 ? multiLine.text : singleLine.text
    readonly property string error: form.errors[key] ?? ""

    signal edited(string text)

    spacing: 2

    Component.onCompleted: {
        form.registerField(key, validators)
        form.setValue(key, initialValue)
    }
    Component.onDestruction: form.unregisterField(key)

    function write(text) {
        form.setValue(key, text)
        edited(text)
    }

    TextField {
        id: singleLine
        visible: field.maxLines <= 1
        placeholderText: field.label
        text: field.initialValue
        echoMode: field.password && !field.revealed ? TextInput.Password : TextInput.Normal
        inputMethodHints: field.inputMethodHints
        rightPadding: field.password ? eyeButton.width + 8 : leftPadding
        Layout.fillWidth: true
        onTextEdited: field.write(text)
        onAccepted: nextItemInFocusChain().forceActiveFocus()

        ToolButton {
            id: eyeButton
            visible: field.password
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: field.revealed ? qsTr("Hide password") : qsTr("Show password")
            onClicked: field.revealed = !field.revealed

            EyeIcon {
                anchors.centerIn: parent
                open: field.revealed
                color: field.Material.hintTextColor
            }
        }
    }

    TextArea {
        id: multiLine
        visible: field.maxLines > 1
        placeholderText: field.label
        text: field.initialValue
        wrapMode: TextEdit.Wrap
        inputMethodHints: field.inputMethodHints | Qt.ImhMultiLine
        implicitHeight: Math.max(topPadding + bottomPadding + fontMetrics.lineSpacing * field.minLines,
                                 Math.min(contentHeight, fontMetrics.lineSpacing * field.maxLines) + topPadding
                                 + bottomPadding)
        Layout.fillWidth: true
        onTextChanged: if (visible) field.write(text)

        FontMetrics {
            id: fontMetrics
            font: multiLine.font
        }
    }

    Label {
        text: field.error
        visible: text !== ""
        color: "#F44336"
        font.pixelSize: 11
        leftPadding: 4
        Layout.fillWidth: true
    }
}
