// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Session
import Ovra.Settings

// The palette of primary colours: a chip with the current colour's name, and one
// circle per colour; the current one carries a ring. Tapping another circle sets it.
ColumnLayout {
    id: chooser

    spacing: 15

    RowLayout {
        spacing: 10
        Label {
            text: qsTr("Colors")
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        Rectangle {
            objectName: "colorChip"
            color: Settings.primaryColor
            radius: height / 2
            implicitWidth: chipLabel.implicitWidth + 20
            implicitHeight: chipLabel.implicitHeight + 8
            Label {
                id: chipLabel
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: qsTranslate("ColorPalette", Settings.primaryColorName).toUpperCase()
                color: "white"
                font.pixelSize: 12
            }
        }
    }

    Flow {
        spacing: 15
        Layout.fillWidth: true

        Repeater {
            model: ColorPalette.colors
            delegate: Rectangle {
                id: circle
                required property var modelData
                readonly property bool current: modelData.name === Settings.primaryColorName
                objectName: "color-" + modelData.name
                width: 40
                height: 40
                radius: 20
                color: modelData.color
                border.color: modelData.color
                border.width: 2
                Accessible.role: Accessible.RadioButton
                Accessible.name: qsTranslate("ColorPalette", circle.modelData.name)
                Accessible.checkable: true
                Accessible.checked: circle.current
                Accessible.onPressAction: if (!circle.current) Settings.choosePrimaryColor(circle.modelData.name)

                Rectangle {
                    visible: circle.current
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    radius: 11
                    color: "transparent"
                    border.color: chooser.Material.background
                    border.width: 3
                }

                TapHandler {
                    onTapped: if (!circle.current) Settings.choosePrimaryColor(circle.modelData.name)
                }
            }
        }
    }
}
