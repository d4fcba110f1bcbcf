// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shell
import Ovra.Storage
import Ovra.Settings

// The wide layout's navigation: the menu entries (labels from 1024 wide), the
// signed-in member, and the theme and log-out buttons. The entry of the current
// location is highlighted.
Pane {
    id: side

    required property MemberCard member
    required property string location
    required property bool showLabels

    signal navigate(string location)
    signal openStores()
    signal logout()

    objectName: "sideMenu"
    padding: 8
    // The window's surface, which follows the theme: the panel's own dialogColor would
    // read back the background set here and keep the first theme's colour.
    Material.background: side.Window.window ? side.Window.window.color : "white"
    Material.elevation: 2

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Repeater {
            model: NavMenu
            delegate: ItemDelegate {
                id: entry
                required property string iconName
                required property string label
                required property string name
                required property string location
                required property bool opensStores
                readonly property bool current: entry.location !== "" && entry.location === side.location
                objectName: "side-" + entry.name
                Layout.fillWidth: true
                implicitHeight: 52
                Accessible.name: entry.label
                ToolTip.text: entry.label // own text
                ToolTip.visible: !side.showLabels && entry.hovered
                background: Rectangle {
                    radius: 8
                    color: entry.current ? Qt.alpha(side.Material.primary, 0.18) : "transparent"
                    border.width: entry.current ? 2 : 0
                    border.color: side.Material.primary
                }
                contentItem: RowLayout {
                    spacing: 12
                    Icon {
                        name: entry.iconName
                        color: entry.current ? side.Material.primary : side.Material.foreground
                        Layout.fillWidth: !side.showLabels
                    }
                    Label {
                        visible: side.showLabels
                        textFormat: Text.PlainText
                        text: entry.label
                        font.pixelSize: 16
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
                onClicked: entry.opensStores ? side.openStores() : side.navigate(entry.location)
            }
        }

        Item {
            Layout.fillHeight: true
        }

        Label {
            objectName: "sideRole"
            textFormat: Text.PlainText
            text: side.member.roleLabel.toUpperCase()
            font.pixelSize: 14
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            objectName: "sideName"
            textFormat: Text.PlainText
            text: side.member.fullName
            font.pixelSize: 21
            font.bold: true
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout {
            ThemeButton {}
            IconButton {
                objectName: "logoutButton"
                iconName: "logout"
                label: qsTr("Log out")
                onClicked: side.logout()
            }
        }
    }
}
