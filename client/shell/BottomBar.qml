// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shell

// The narrow layout's navigation: one item per menu entry. The entry of the shown page is
// highlighted, and none while a page of no entry (one of the drawer's) is shown; "Shops"
// opens the store chooser and changes nothing here.
ToolBar {
    id: bar

    // The router's current location.
    required property string location

    signal navigate(string location)
    signal openStores()

    objectName: "bottomBar"
    // The window's surface, which follows the theme: the panel's own dialogColor would
    // read back the background set here and keep the first theme's colour.
    Material.background: bar.Window.window ? bar.Window.window.color : "white"
    Material.elevation: 6

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: NavMenu
            delegate: ToolButton {
                id: entry
                required property string iconName
                required property string label
                required property string name
                required property string location
                required property bool opensStores
                readonly property bool current: NavMenu.leadsTo(entry.location, bar.location)
                readonly property color tint: entry.current
                                              ? bar.Material.primary : Qt.alpha(bar.Material.foreground, 0.65)
                objectName: "bottom-" + entry.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 60
                Accessible.name: entry.label
                Accessible.role: Accessible.PageTab
                contentItem: ColumnLayout {
                    spacing: 0
                    Icon {
                        name: entry.iconName
                        color: entry.tint
                        Layout.fillWidth: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: entry.label
                        font.pixelSize: 15
                        color: entry.tint
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }
                }
                onClicked: {
                    if (entry.opensStores) {
                        bar.openStores()
                        return
                    }
                    bar.navigate(entry.location)
                }
            }
        }
    }
}
