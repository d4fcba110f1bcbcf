// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Calculator
import Ovra.Kit

// The pocket calculator: the typed expression and its running result above a keypad of
// twenty keys. The physical keyboard works too; the calculator decides what each key means.
Page {
    id: page

    property string location
    property string heading
    property string purpose

    objectName: "calculatorPage"
    focus: true

    Component.onCompleted: page.forceActiveFocus()
    StackView.onActivated: page.forceActiveFocus()

    // Escape clears here instead of leaving the page.
    Keys.onShortcutOverride: function (event) {
        event.accepted = event.key === Qt.Key_Escape
    }
    Keys.onPressed: function (event) {
        event.accepted = Calculator.pressKeyboard(event.key, event.text, event.modifiers)
    }

    BreakpointValue {
        id: widthRule
        windowWidth: page.Window.width
        fallback: 0
        at640: 450
    }

    Item {
        id: body

        readonly property real side: Math.max(24, Math.min(body.width / 4, keypad.height / 5) - 15)

        width: widthRule.value > 0 ? Math.min(page.width, widthRule.value) : page.width
        height: page.height
        anchors.horizontalCenter: parent.horizontalCenter

        // The display takes the top quarter, the keypad the rest.
        ColumnLayout {
            id: display
            objectName: "calculatorDisplay"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            height: body.height / 4 - 12
            spacing: 4

            Item {
                Layout.fillHeight: true
            }
            Row {
                objectName: "expression"
                Layout.alignment: Qt.AlignRight
                Accessible.role: Accessible.StaticText
                Accessible.name: Calculator.expression
                Repeater {
                    model: Calculator.expressionParts
                    Label {
                        required property var modelData
                        textFormat: Text.PlainText
                        text: modelData.text
                        font.pixelSize: 22
                        font.bold: true
                        color: modelData.operator ? page.Material.primary : page.Material.foreground
                    }
                }
            }
            Label {
                objectName: "result"
                textFormat: Text.PlainText
                text: Calculator.resultText
                font.pixelSize: 35
                font.bold: true
                color: page.Material.primary
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                Layout.fillWidth: true
                Accessible.name: qsTr("Result %1").arg(Calculator.resultText)
            }
        }

        Item {
            id: keypad
            anchors.top: display.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right

            Grid {
                anchors.centerIn: parent
                columns: 4
                spacing: 15

                Repeater {
                    model: Calculator.keys
                    Button {
                        id: key
                        required property string modelData
                        readonly property bool operator: Calculator.isOperator(key.modelData)

                        objectName: "key-" + key.modelData
                        width: body.side
                        height: body.side
                        enabled: key.modelData !== ""
                        opacity: key.modelData !== "" ? 1 : 0
                        flat: true
                        focusPolicy: Qt.NoFocus
                        text: key.modelData // own text
                        font.pixelSize: key.operator ? 40 : 25
                        Material.foreground: key.operator ? page.Material.primary : page.Material.foreground
                        Accessible.name: qsTranslate("Calculator", Calculator.keyName(key.modelData))
                        onClicked: Calculator.press(key.modelData)
                    }
                }
            }
        }
    }
}
