// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Shop

// "Add New Expense" and "Edit Expense", kept by ExpenseForm. `startAdd()` or
// `startEdit(...)` opens it afresh; it closes once the server has taken the expense.
TitledSheet {
    id: sheet

    title: expenseForm.editing ? "Edit Expense" : "Add New Expense"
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
            label: "Reason"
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
            label: "Amount"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormDropDown {
            objectName: "expenseStore"
            field: expenseForm.store
            label: "Choose Store"
            entries: expenseForm.storeEntries
            enabled: !expenseForm.storeLocked
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormChoiceField {
            objectName: "expensePeriod"
            field: expenseForm.period
            label: "Period"
            options: expenseForm.periodOptions
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormChoiceField {
            objectName: "expenseRepetition"
            visible: !expenseForm.editing
            field: expenseForm.repetition
            label: "Repitition"
            options: expenseForm.repetitionOptions
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "submitExpense"
            form: expenseForm
            text: expenseForm.editing ? "SAVE" : "ADD"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
