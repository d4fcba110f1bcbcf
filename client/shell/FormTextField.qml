// SPDX-License-Identifier: GPL-3.0-or-later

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
    readonly property string text: input.item ? input.item.text : ""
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

    Loader {
        id: input
        sourceComponent: field.maxLines > 1 ? multiLine : singleLine
        Layout.fillWidth: true
    }

    Label {
        text: field.error
        visible: text !== ""
        color: "#F44336"
        font.pixelSize: 11
        leftPadding: 4
        Layout.fillWidth: true
    }

    Component {
        id: singleLine
        TextField {
            placeholderText: field.label
            text: field.initialValue
            echoMode: field.password && !field.revealed ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputMethodHints
            rightPadding: field.password ? eyeButton.width + 8 : leftPadding
            onTextEdited: field.write(text)
            onAccepted: nextItemInFocusChain().forceActiveFocus()

            ToolButton {
                id: eyeButton
                visible: field.password
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: field.revealed ? qsTr("Hide password") : qsTr("Show password")
                contentItem: EyeIcon {
                    open: field.revealed
                    color: field.Material.hintTextColor
                }
                onClicked: field.revealed = !field.revealed
            }
        }
    }

    Component {
        id: multiLine
        TextArea {
            placeholderText: field.label
            text: field.initialValue
            wrapMode: TextEdit.Wrap
            inputMethodHints: field.inputMethodHints | Qt.ImhMultiLine
            readonly property real lineHeight: fontMetrics.lineSpacing
            implicitHeight: Math.max(topPadding + bottomPadding + lineHeight * field.minLines,
                                     Math.min(contentHeight, lineHeight * field.maxLines) + topPadding + bottomPadding)
            onTextChanged: field.write(text)
            FontMetrics {
                id: fontMetrics
            }
        }
    }
}
