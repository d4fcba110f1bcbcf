// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Org
import Ovra.Shop

// "Expenses": what the organisation spends per day, month and year, each in a tab of
// its own with a strip of dates, filtered to the chosen store.
Page {
    id: page

    property string location
    property string heading
    property string purpose

    objectName: "expensesPage"

    ExportSheet {
        id: exportSheet
        what: "expenses"
        spans: ["month", "year"]
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 4

            Label {
                text: qsTr("Expenses")
                font.pixelSize: 22
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "exportExpenses"
                visible: Session.isHeadOrManager
                iconName: "download"
                label: qsTr("Export")
                onClicked: exportSheet.show()
            }
            IconButton {
                objectName: "addExpense"
                // Employees may not record expenses; the server refuses them all.
                visible: Session.isHeadOrManager
                iconName: "add"
                label: qsTr("Add New Expense")
                onClicked: addSheet.startAdd()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: periodBar
            objectName: "periodTabs"
            Layout.fillWidth: true

            Repeater {
                model: [QT_TR_NOOP("Daily"), QT_TR_NOOP("Monthly"), QT_TR_NOOP("Yearly")]
                delegate: TabButton {
                    required property string modelData
                    objectName: "periodTab-" + modelData
                    text: qsTr(modelData) // own text
                    Accessible.name: qsTr(modelData)
                }
            }
        }

        StackLayout {
            currentIndex: periodBar.currentIndex
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: 3
                delegate: ExpensePeriodView {
                    required property int index
                    objectName: "periodView-" + index
                    periodIndex: index
                    onEditRequested: function (expenseId, reason, amount, periodLabel, list) {
                        editSheet.target = list
                        editSheet.startEdit(expenseId, reason, amount, periodLabel)
                    }
                }
            }
        }
    }

    ExpenseFormSheet {
        id: addSheet
        objectName: "addExpenseSheet"
        // However it closes, every period view starts afresh.
        onClosed: Expenses.bumpRevision()
    }

    ExpenseFormSheet {
        id: editSheet

        property ExpenseListModel target

        objectName: "editExpenseSheet"
        onClosed: if (editSheet.target) editSheet.target.load(false)
    }
}
