// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// A text field bound to one field of a typed form. Its label stays visible above
// the text once there is some (the placeholder says the same while it is empty),
// and the field's error shows under it. More than one line gives a multi-line
// field; a single-line field's enter key moves to the next field. Password fields
// hide the text and carry an eye button.
ColumnLayout {
    id: control

    required property FormField field
    property string label
    // An example shown in the empty field ("eg. Customer name"); the label then stays above it.
    property string hint
    property int minLines: 1
    property int maxLines: 1
    property bool password: false
    property int inputMethodHints: Qt.ImhNone
    property bool revealed: false
    // What a single-line field lets the user type (a number field's rule, for one).
    property alias inputValidator: singleLine.validator
    readonly property Item input: control.maxLines > 1 ? multiLine : (control.password ? secretLine : singleLine)
    // A single-line field's keys are offered to keyPressed before the field takes them, so
    // a form can read a scanner's burst or keep the Enter key for itself (event.accepted).
    property bool catchKeys: false

    signal accepted()
    signal keyPressed(var event)

    // Selects the whole text of a single-line field, so what is typed next replaces it.
    function selectAll() {
        if (control.input === singleLine)
            singleLine.selectAll()
    }

    spacing: 2

    Label {
        // Keeps its room while hidden, so the form does not jump at the first key.
        textFormat: Text.PlainText
        text: control.label
        font.pixelSize: 12
        color: control.input.activeFocus ? control.Material.accent : control.Material.hintTextColor
        opacity: control.field.text !== "" || control.hint !== "" ? 1 : 0
        leftPadding: 4
        Accessible.ignored: true
    }

    TextField {
        id: singleLine
        visible: control.maxLines <= 1 && !control.password
        placeholderText: control.hint !== "" ? control.hint : control.label
        text: control.field.text
        inputMethodHints: control.inputMethodHints
        Layout.fillWidth: true
        Accessible.name: control.label
        Accessible.description: control.field.error
        Keys.enabled: control.catchKeys
        Keys.priority: Keys.BeforeItem
        Keys.onPressed: function (event) { control.keyPressed(event) }
        onTextEdited: control.field.text = text
        onAccepted: {
            control.accepted()
            nextItemInFocusChain().forceActiveFocus()
        }
    }

    // A password has a field of its own: it carries no Accessible settings, so the
    // interface that tells assistive technology neither its text nor its length (see
    // SecretFieldAccessible) is the one made for it, with its label as its name.
    // Hidden, it draws a mask of fixed length instead of a dot per character, and
    // no selection or caret that would move with the text: the screen tells neither
    // the password nor its length either.
    TextField {
        id: secretLine
        property bool secret: true
        readonly property bool masked: !control.revealed
        visible: control.maxLines <= 1 && control.password
        placeholderText: control.label
        text: control.field.text
        echoMode: control.revealed ? TextInput.Normal : TextInput.Password
        color: masked ? "transparent" : Material.foreground
        selectionColor: masked ? "transparent" : Material.textSelectionColor
        selectedTextColor: masked ? "transparent" : Material.foreground
        inputMethodHints: control.inputMethodHints | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        rightPadding: eyeButton.width + 8
        Layout.fillWidth: true
        onTextEdited: control.field.text = text
        onAccepted: {
            control.accepted()
            nextItemInFocusChain().forceActiveFocus()
        }

        cursorDelegate: Item {
            id: caret
            width: 2
            // The text input places this item at the cursor; masked, the bar stands
            // at the mask's end wherever the cursor is.
            Rectangle {
                x: secretLine.masked ? mask.x + (mask.visible ? mask.contentWidth : 0) - caret.x : 0
                width: 2
                height: caret.height
                color: secretLine.Material.accentColor
                visible: secretLine.cursorVisible && blink.shown
            }
            Timer {
                id: blink
                property bool shown: true
                interval: 500
                repeat: true
                running: secretLine.cursorVisible
                onRunningChanged: shown = true
                onTriggered: shown = !shown
            }
        }

        Label {
            id: mask
            objectName: "passwordMask"
            visible: secretLine.masked && secretLine.text !== ""
            x: secretLine.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: (secretLine.topPadding - secretLine.bottomPadding) / 2
            textFormat: Text.PlainText
            text: "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"
            font: secretLine.font
            color: secretLine.Material.foreground
            Accessible.ignored: true
        }

        IconButton {
            id: eyeButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconName: control.revealed ? "visibility_off" : "visibility"
            label: control.revealed ? qsTr("Hide password") : qsTr("Show password")
            iconSize: 20
            iconColor: control.Material.hintTextColor
            focusPolicy: Qt.NoFocus
            onClicked: control.revealed = !control.revealed
        }
    }

    TextArea {
        id: multiLine
        visible: control.maxLines > 1
        placeholderText: control.hint !== "" ? control.hint : control.label
        text: control.field.text
        wrapMode: TextEdit.Wrap
        inputMethodHints: control.inputMethodHints | Qt.ImhMultiLine
        implicitHeight: Math.max(topPadding + bottomPadding + fontMetrics.lineSpacing * control.minLines,
                                 Math.min(contentHeight, fontMetrics.lineSpacing * control.maxLines) + topPadding
                                 + bottomPadding)
        Layout.fillWidth: true
        Accessible.name: control.label
        Accessible.description: control.field.error
        onTextChanged: if (visible && text !== control.field.text) control.field.text = text

        FontMetrics {
            id: fontMetrics
            font: multiLine.font
        }
    }

    ErrorText {
        text: control.field.error
        Layout.fillWidth: true
    }
}
