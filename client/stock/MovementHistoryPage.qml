// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Stock

// "History": the stock movements by day, oldest day first, a week at a time going
// back; "Load More" reaches further until the organisation's beginning. The range's date
// buttons show other days instead. Pulling the list down loads the latest week again. MovementHistoryModel holds the rules.
Page {
    id: page

    // Given to every page by the shell.
    property string location
    property string heading
    property string purpose

    objectName: "movementHistoryPage"
    title: qsTr("History")

    Component.onCompleted: history.open()
    Component.onDestruction: history.close()

    MovementHistoryModel {
        id: history
        movements: Movements
        session: Session
        clock: Clock
    }

    header: ToolBar {
        implicitHeight: 44
        Material.background: page.Material.background
        Material.elevation: 0
        Label {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: page.title
            font.pixelSize: 18
            font.weight: Font.Medium
        }
    }

    // The days shown, from the oldest loaded to the newest; choosing either shows that range.
    RowLayout {
        id: range
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        DateField {
            objectName: "historyFrom"
            label: qsTr("From")
            day: history.fromDay
            minimum: history.firstDay
            maximum: history.toDay
            clock: Clock
            enabled: !history.loading
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onPicked: day => history.showRange(day, history.toDay)
        }
        DateField {
            id: toField
            objectName: "historyTo"
            label: qsTr("To")
            day: history.toDay
            minimum: history.fromDay
            maximum: toField.picker.model.today
            clock: Clock
            enabled: !history.loading
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onPicked: day => history.showRange(history.fromDay, day)
        }
    }

    ListView {
        id: list
        objectName: "movementList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: range.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        model: history.list
        spacing: 8
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (list.verticalOvershoot < -60) history.reload()

        delegate: MovementCard {
            id: card
            width: ListView.view.width
            onClicked: details.showFor(card)
        }

        // Qt 6.4's list views build their footer in a context of their own and refuse a
        // component bound to this file there: the footer comes from its own file.
        footer: Qt.createComponent("MovementHistoryEnd.qml")
    }
    Binding {
        target: list.footerItem
        property: "history"
        value: history
        when: list.footerItem !== null
    }

    BusyIndicator {
        objectName: "historyLoading"
        running: history.loading
        visible: running
        width: 40
        height: 40
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
    }

    MovementDetails {
        id: details
    }
}
