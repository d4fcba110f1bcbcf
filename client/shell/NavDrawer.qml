// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shell

// The drawer: who is signed in and for which company, the sections that are pushed
// over the current page, and the settings and contact sheets.
Drawer {
    id: drawer

    required property MemberCard member
    required property real windowWidth

    signal pushLocation(string location)
    signal openSettings()
    signal openContact()

    objectName: "navDrawer"
    // Takes the keyboard when it opens, on its first entry: Tab and the arrows move through
    // the entries, Space or Enter opens one.
    focus: true
    onOpened: {
        const first = column.nextItemInFocusChain(true)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }
    width: windowWidth * widthRule.value
    height: parent ? parent.height : 0
    padding: 0

    BreakpointValue {
        id: widthRule
        windowWidth: drawer.windowWidth
        fallback: 0.9
        at640: 0.5
        at768: 0.4
        at1024: 0.3
    }

    background: Rectangle {
        color: drawer.Material.dialogColor
    }

    component Entry: ItemDelegate {
        id: entry
        property string iconName
        property string badge
        Layout.fillWidth: true
        leftPadding: 12
        focusPolicy: Qt.StrongFocus
        highlighted: entry.visualFocus
        Keys.onReturnPressed: entry.clicked()
        Keys.onEnterPressed: entry.clicked()
        Keys.onDownPressed: entry.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onUpPressed: entry.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        Accessible.name: entry.badge === "" ? entry.text : qsTr("%1, %2").arg(entry.text).arg(entry.badge)
        contentItem: RowLayout {
            spacing: 16
            Icon {
                name: entry.iconName
                visible: name !== ""
                opacity: entry.enabled ? 0.8 : 0.4
            }
            Label {
                textFormat: Text.PlainText
                text: entry.text
                opacity: entry.enabled ? 1 : 0.5
                Layout.fillWidth: true
            }
            Label {
                visible: entry.badge !== ""
                textFormat: Text.PlainText
                text: entry.badge
                font.pixelSize: 11
                color: "white"
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                background: Rectangle {
                    radius: 8
                    color: drawer.Material.accent
                }
            }
        }
    }

    // The inner margin of 8 all round.
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 0

        Label {
            text: qsTr("Company")
            font.pixelSize: 13
            opacity: 0.7
            Layout.topMargin: 8
        }
        Label {
            objectName: "drawerCompany"
            textFormat: Text.PlainText
            text: drawer.member.companyName
            font.pixelSize: 23
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Item {
            implicitHeight: 20
            Layout.fillWidth: true
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: drawer.Material.dividerColor
            }
        }
        Label {
            textFormat: Text.PlainText
            text: drawer.member.contactLine
            font.pixelSize: 13
            opacity: 0.7
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            textFormat: Text.PlainText
            text: drawer.member.fullName
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            visible: text !== ""
            textFormat: Text.PlainText
            text: drawer.member.worksIn
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        MenuSeparator {
            Layout.fillWidth: true
        }
        Repeater {
            model: NavMenu.drawerEntries
            delegate: Entry {
                required property var modelData
                objectName: "drawer" + modelData.name
                text: modelData.label
                iconName: modelData.icon
                badge: modelData.comingSoon ? qsTr("Coming soon") : ""
                enabled: !modelData.comingSoon
                onClicked: drawer.go(modelData.location)
            }
        }
        MenuSeparator {
            Layout.fillWidth: true
        }
        Entry {
            objectName: "drawerSettings"
            text: qsTr("Settings")
            iconName: "settings"
            onClicked: drawer.openSettings()
        }
        Entry {
            objectName: "drawerContact"
            text: qsTr("Contact us")
            iconName: "contact_support"
            onClicked: drawer.openContact()
        }
        Item {
            Layout.fillHeight: true
        }
    }

    function go(location) {
        drawer.pushLocation(location)
        drawer.close()
    }
}
