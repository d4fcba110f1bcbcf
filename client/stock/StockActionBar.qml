// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The stock page's bottom bar for the head and the manager: "TRANSFER" (from two
// stores on) and "ADD" (from one store on).
ToolBar {
    id: bar

    property bool canTransfer: false
    property bool canAdd: false

    signal transfer()
    signal add()

    objectName: "stockActionBar"
    implicitHeight: 55
    // The window's surface, which follows the theme: the panel's own dialogColor would
    // read back the background set here and keep the first theme's colour.
    Material.background: bar.Window.window ? bar.Window.window.color : "white"
    Material.elevation: 0

    component ActionButton: Button {
        id: action
        property color fill
        flat: true
        Layout.fillWidth: true
        Layout.preferredHeight: 43
        Accessible.name: action.text
        contentItem: Label {
            textFormat: Text.PlainText
            text: action.text
            color: "white"
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 6
            color: action.fill
            opacity: action.pressed ? 0.8 : 1
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        ActionButton {
            objectName: "transferButton"
            visible: bar.canTransfer
            text: qsTr("TRANSFER")
            fill: "#E91E63"
            onClicked: bar.transfer()
        }
        ActionButton {
            objectName: "addButton"
            visible: bar.canAdd
            text: qsTr("ADD")
            fill: "#3F51B5"
            onClicked: bar.add()
        }
    }
}
