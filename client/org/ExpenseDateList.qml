// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Shop

// The expenses of one date: the chosen store's header and total, then the rows, the
// view's own period first with their actions. Made afresh for each date shown.
ColumnLayout {
    id: dateList

    required property int periodIndex
    required property var date

    // The row's values for the edit sheet, and the list to reload once it closes.
    signal editRequested(int expenseId, string reason, real amount, string periodLabel, ExpenseListModel target)

    // Asks for the date again, quietly: another period's change may have touched it.
    function refresh() { expenseModel.load(true) }

    spacing: 0

    ExpenseListModel {
        id: expenseModel
        service: Expenses
        stores: Stores
        periodIndex: dateList.periodIndex
        date: dateList.date
        Component.onCompleted: expenseModel.load(true)
    }

    Label {
        objectName: "expenseHeader"
        textFormat: Text.PlainText
        text: expenseModel.header
        font.pixelSize: 15
        opacity: 0.8
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Layout.topMargin: 12
    }
    Label {
        objectName: "expenseTotal"
        textFormat: Text.PlainText
        text: expenseModel.totalText
        font.pixelSize: 28
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Layout.bottomMargin: 8
    }

    ListView {
        id: list

        objectName: "expenseList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: expenseModel
        spacing: 6
        bottomMargin: 12
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (verticalOvershoot < -64) expenseModel.load(false)
        ScrollBar.vertical: ScrollBar {}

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

            objectName: "expense-" + expenseRow.reason
            width: ListView.view.width - 24
            x: 12
            swipe.enabled: expenseRow.actionable
            Accessible.name: expenseRow.reason + ", " + expenseRow.amountText

            background: Rectangle {
                radius: 8
                color: dateList.Material.background
                border.width: expenseRow.actionable ? 1 : 0
                border.color: Qt.alpha(dateList.Material.foreground, 0.3)
            }

            contentItem: ColumnLayout {
                spacing: 2
                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Label {
                        textFormat: Text.PlainText
                        text: expenseRow.reason
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: expenseRow.amountText
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                    }
                }
                Label {
                    visible: expenseRow.detailed
                    textFormat: Text.PlainText
                    text: expenseRow.periodLine
                    font.pixelSize: 13
                    opacity: 0.75
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    visible: expenseRow.detailed
                    textFormat: Text.PlainText
                    text: expenseRow.storeLine
                    font.pixelSize: 13
                    opacity: 0.75
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            // The swipes' actions, also behind the "more" button, a right click, the menu key
            // and Shift+F10.
            rightPadding: more.visible ? more.width : 12
            Keys.onPressed: function (event) { more.handleKey(event, expenseRow) }
            RowMenuButton {
                id: more
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                subject: expenseRow.reason
                actions: !expenseRow.actionable ? [] : expenseRow.canStop ? [editAction, stopAction, deleteAction]
                                                                         : [editAction, deleteAction]
                opacity: expenseRow.swipe.position === 0 ? 1 : 0
                // Out of the way of the swiped pane's actions, which lie under it.
                enabled: expenseRow.swipe.position === 0
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: function (point) { more.openAt(expenseRow, point.position.x, point.position.y) }
            }
            Action {
                id: editAction
                text: qsTr("Edit")
                onTriggered: dateList.editRequested(expenseRow.expenseId, expenseRow.reason, expenseRow.amount,
                                                    expenseRow.periodLabel, expenseModel)
            }
            Action {
                id: stopAction
                text: qsTr("Stop")
                enabled: !expenseModel.acting
                onTriggered: expenseModel.stopRow(expenseRow.index)
            }
            Action {
                id: deleteAction
                text: qsTr("Delete")
                enabled: !expenseModel.acting
                onTriggered: expenseModel.deleteRow(expenseRow.index)
            }

            swipe.left: Row {
                height: expenseRow.height

                BusySwipeAction {
                    objectName: "editExpense"
                    height: expenseRow.height
                    text: qsTr("Edit")
                    fill: "#FF9800"
                    Accessible.name: qsTr("Edit %1").arg(expenseRow.reason)
                    onClicked: {
                        expenseRow.swipe.close()
                        dateList.editRequested(expenseRow.expenseId, expenseRow.reason, expenseRow.amount, expenseRow.periodLabel, expenseModel)
                    }
                }
                BusySwipeAction {
                    objectName: "stopExpense"
                    visible: expenseRow.canStop
                    height: expenseRow.height
                    text: qsTr("Stop")
                    fill: "#3F51B5"
                    busy: expenseModel.acting
                    Accessible.name: qsTr("Stop %1").arg(expenseRow.reason)
                    onClicked: expenseModel.stopRow(expenseRow.index)
                }
            }
            swipe.right: Row {
                x: expenseRow.width - width
                height: expenseRow.height

                BusySwipeAction {
                    objectName: "deleteExpense"
                    height: expenseRow.height
                    text: qsTr("Delete")
                    busy: expenseModel.acting
                    Accessible.name: qsTr("Delete %1").arg(expenseRow.reason)
                    onClicked: expenseModel.deleteRow(expenseRow.index)
                }
            }
        }
    }
}
