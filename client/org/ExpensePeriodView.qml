// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org

// One period of the expenses page: a strip of dates, oldest first, that grows further
// back when the oldest is reached, and the expenses of the selected date under it. A new
// revision of the service (an expense was added) starts the strip and the list afresh.
ColumnLayout {
    id: view

    required property ExpenseService service
    required property StoreController stores
    required property int periodIndex
    // The selected date, taken once the selection has settled.
    property var currentDate

    // The row's values for the edit sheet, and the list to reload once it closes.
    signal editRequested(int expenseId, string reason, real amount, string periodLabel, ExpenseListModel list)

    spacing: 0

    function restart() {
        tabs.rebuild()
        dateBar.currentIndex = tabs.initialIndex
        showLater.restart()
    }
    // A fresh list for the selected date: it shows the cached answer, then the server's.
    function show() {
        view.currentDate = tabs.dateAt(dateBar.currentIndex)
        listLoader.active = false
        listLoader.active = true
    }
    // Settling on the oldest tab grows the strip and keeps that date selected.
    function settle() {
        const index = tabs.settle(dateBar.currentIndex)
        if (index !== dateBar.currentIndex)
            dateBar.currentIndex = index
    }

    Component.onCompleted: view.restart()

    // Both run once the current event is over, so a burst of index changes counts once.
    Timer {
        id: showLater
        interval: 0
        onTriggered: view.show()
    }
    Timer {
        id: settleLater
        interval: 0
        onTriggered: view.settle()
    }

    Connections {
        target: view.service
        function onRevisionChanged() { view.restart() }
    }

    ExpenseTabsModel {
        id: tabs
        service: view.service
        periodIndex: view.periodIndex
    }

    TabBar {
        id: dateBar
        objectName: "dateTabs"
        Layout.fillWidth: true
        onCurrentIndexChanged: {
            if (dateBar.currentIndex === 0)
                settleLater.restart()
            showLater.restart()
        }

        Repeater {
            model: tabs
            delegate: TabButton {
                required property string label
                required property string dateKey
                objectName: "dateTab-" + dateKey
                text: label
                width: implicitWidth
                font.capitalization: Font.MixedCase
                Accessible.name: label
            }
        }
    }

    Loader {
        id: listLoader
        active: false
        sourceComponent: dateList
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    Component {
        id: dateList

        ListView {
            id: list

            readonly property ExpenseListModel expenses: expenseModel

            objectName: "expenseList"
            model: expenseModel
            spacing: 6
            bottomMargin: 12
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (verticalOvershoot < -64) expenseModel.load(false)
            ScrollBar.vertical: ScrollBar {}

            ExpenseListModel {
                id: expenseModel
                service: view.service
                stores: view.stores
                periodIndex: view.periodIndex
                date: view.currentDate
                Component.onCompleted: expenseModel.load(true)
            }

            header: ColumnLayout {
                width: list.width
                spacing: 0
                Label {
                    objectName: "expenseHeader"
                    text: expenseModel.header
                    font.pixelSize: 15
                    opacity: 0.8
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                }
                Label {
                    objectName: "expenseTotal"
                    text: expenseModel.totalText
                    font.pixelSize: 28
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                }
            }

            delegate: SwipeDelegate {
                id: expenseRow

                required property int index
                required property int expenseId
                required property string reason
                required property string amountText
                required property real amount
                required property string periodLabel
                required property bool detailed
                required property string periodLine
                required property string storeLine
                required property bool actionable
                required property bool canStop

                function openActions(leading) {
                    expenseRow.swipe.open(leading ? SwipeDelegate.Left : SwipeDelegate.Right)
                }

                objectName: "expense-" + expenseRow.reason
                width: ListView.view.width - 24
                x: 12
                swipe.enabled: expenseRow.actionable
                Accessible.name: expenseRow.reason + ", " + expenseRow.amountText

                background: Rectangle {
                    radius: 8
                    color: view.Material.background
                    border.width: expenseRow.actionable ? 1 : 0
                    border.color: Qt.alpha(view.Material.foreground, 0.3)
                }

                contentItem: ColumnLayout {
                    spacing: 2
                    RowLayout {
                        spacing: 12
                        Layout.fillWidth: true
                        Label {
                            text: expenseRow.reason
                            font.pixelSize: 16
                            font.weight: Font.Medium
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Label {
                            text: expenseRow.amountText
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                        }
                    }
                    Label {
                        visible: expenseRow.detailed
                        text: expenseRow.periodLine
                        font.pixelSize: 13
                        opacity: 0.75
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Label {
                        visible: expenseRow.detailed
                        text: expenseRow.storeLine
                        font.pixelSize: 13
                        opacity: 0.75
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }

                swipe.left: Row {
                    anchors.left: parent.left
                    height: parent.height

                    BusySwipeAction {
                        objectName: "editExpense"
                        height: expenseRow.height
                        text: "Edit"
                        fill: "#FF9800"
                        Accessible.name: "Edit " + expenseRow.reason
                        onClicked: {
                            expenseRow.swipe.close()
                            view.editRequested(expenseRow.expenseId, expenseRow.reason, expenseRow.amount, expenseRow.periodLabel, expenseModel)
                        }
                    }
                    BusySwipeAction {
                        objectName: "stopExpense"
                        visible: expenseRow.canStop
                        height: expenseRow.height
                        text: "Stop"
                        fill: "#3F51B5"
                        busy: expenseModel.acting
                        Accessible.name: "Stop " + expenseRow.reason
                        onClicked: expenseModel.stopRow(expenseRow.index)
                    }
                }
                swipe.right: Row {
                    anchors.right: parent.right
                    height: parent.height

                    BusySwipeAction {
                        objectName: "deleteExpense"
                        height: expenseRow.height
                        text: "Delete"
                        busy: expenseModel.acting
                        Accessible.name: "Delete " + expenseRow.reason
                        onClicked: expenseModel.deleteRow(expenseRow.index)
                    }
                }
            }
        }
    }
}
