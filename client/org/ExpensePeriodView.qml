// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Org
import Ovra.Shop

// One period of the expenses page: a strip of dates, oldest first, that grows further
// back when the oldest is reached, and the expenses of the selected date under it. The
// strip's model keeps the selection and starts afresh on a new revision of the service
// (an expense was added); this view only follows it.
ColumnLayout {
    id: view

    required property int periodIndex

    // The row's values for the edit sheet, and the list to reload once it closes.
    signal editRequested(int expenseId, string reason, real amount, string periodLabel, ExpenseListModel list)

    spacing: 0

    // An expense changed under another period also changes this period's totals, so the
    // shown date is asked for again whenever the period comes back into view.
    onVisibleChanged: if (view.visible && dateLists.count > 0) (dateLists.itemAt(0) as ExpenseDateList).refresh()

    ExpenseTabsModel {
        id: tabs
        service: Expenses
        periodIndex: view.periodIndex
    }

    TabBar {
        id: dateBar
        objectName: "dateTabs"
        Layout.fillWidth: true

        // A tab bar rebuilding its tabs moves its index on the way; the model ignores that,
        // and the binding puts the selection back once every tab is there.
        onCurrentIndexChanged: if (dateBar.count === tabs.count) tabs.currentIndex = dateBar.currentIndex
        Binding on currentIndex {
            when: dateBar.count === tabs.count
            value: tabs.currentIndex
            restoreMode: Binding.RestoreNone
        }
        // The selected date comes back into view when the tabs take their widths or the
        // window changes, and a fresh strip does not stay on its oldest.
        Connections {
            target: dateBar.contentItem as ListView
            function onWidthChanged() { (dateBar.contentItem as ListView).positionViewAtIndex(dateBar.currentIndex, ListView.Contain) }
            function onContentWidthChanged() { (dateBar.contentItem as ListView).positionViewAtIndex(dateBar.currentIndex, ListView.Contain) }
        }

        Repeater {
            model: tabs
            delegate: TabButton {
                required property string label
                required property string dateKey
                objectName: "dateTab-" + dateKey
                text: label // own text
                width: implicitWidth
                // The strip lays out only the tabs in and near its view; the others would
                // stay where the tab bar put them, drawn over the newest, until it reaches
                // them. They wait out of sight instead.
                x: -1e6
                font.capitalization: Font.MixedCase
                Accessible.name: label
            }
        }
    }

    // A fresh list for each date shown: it shows the cached answer, then the server's.
    Repeater {
        id: dateLists
        model: tabs.shown > 0 ? [tabs.currentDate] : []
        delegate: ExpenseDateList {
            required property var modelData
            periodIndex: view.periodIndex
            date: modelData
            Layout.fillWidth: true
            Layout.fillHeight: true
            onEditRequested: function (expenseId, reason, amount, periodLabel, list) {
                view.editRequested(expenseId, reason, amount, periodLabel, list)
            }
        }
    }
}
