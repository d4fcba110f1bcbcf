// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Session
import Ovra.Shop

// "Add New Expense" and "Edit Expense", kept by ExpenseForm. `startAdd()` or
// `startEdit(...)` opens it afresh; it closes once the server has taken the expense.
TitledSheet {
    id: sheet

    title: expenseForm.editing ? qsTr("Edit Expense") : qsTr("Add New Expense")
    objectName: expenseForm.editing ? "editExpenseSheet" : "addExpenseSheet"

    function startAdd() {
        expenseForm.startAdd()
        open()
    }
    function startEdit(expenseId, reason, amount, periodLabel) {
        expenseForm.startEdit(expenseId, reason, amount, periodLabel)
        open()
    }

    ExpenseForm {
        id: expenseForm
        service: Expenses
        stores: Stores
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            visible: expenseForm.editing
            textFormat: Text.PlainText
            text: expenseForm.heading
            font.pixelSize: 22
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormTextField {
            objectName: "expenseReason"
            field: expenseForm.reason
            label: qsTr("Reason")
            minLines: 2
            maxLines: 2
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: expenseForm.editing ? 0 : 8
        }
        FormNumberField {
            objectName: "expenseAmount"
            field: expenseForm.amount
            label: qsTr("Amount")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormDropDown {
            objectName: "expenseStore"
            field: expenseForm.store
            label: qsTr("Choose Store")
            entries: expenseForm.storeEntries
            enabled: !expenseForm.storeLocked
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormChoiceField {
            objectName: "expensePeriod"
            field: expenseForm.period
            label: qsTr("Period")
            options: expenseForm.periodOptions
            optionContext: "ExpensePeriod"
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormChoiceField {
            objectName: "expenseRepetition"
            visible: !expenseForm.editing
            field: expenseForm.repetition
            label: qsTr("Repitition")
            options: expenseForm.repetitionOptions
            optionContext: "ExpenseForm"
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        // The start, and the end of a single expense (one period on until one is chosen).
        RowLayout {
            visible: !expenseForm.editing
            spacing: 12
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            DateField {
                objectName: "expenseStart"
                label: qsTr("Start date")
                day: expenseForm.startDay.text
                error: expenseForm.startDay.error
                clock: Clock
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                onPicked: day => expenseForm.startDay.text = day
            }
            DateField {
                objectName: "expenseEnd"
                visible: expenseForm.single
                label: qsTr("End date")
                day: expenseForm.endShown
                minimum: expenseForm.startDay.text
                error: expenseForm.endDay.error
                clock: Clock
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                onPicked: day => expenseForm.endDay.text = day
            }
            Item {
                visible: !expenseForm.single
                Layout.fillWidth: true
                Layout.preferredWidth: 1
            }
        }
        SubmitButton {
            objectName: "submitExpense"
            form: expenseForm
            text: expenseForm.editing ? qsTr("SAVE") : qsTr("ADD")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
