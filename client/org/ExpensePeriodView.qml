// SPDX-License-Identifier: GPL-3.0-or-later
// The date list is made by a Loader and the tabs by a Repeater inside a TabBar; bound
// components cannot be made there, so their lookups of this file's ids are unqualified.
// qmllint disable unqualified

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Org
import Ovra.Shop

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
        // The strip scrolls to the selected date; a fresh strip would otherwise show its oldest.
        const strip = dateBar.contentItem as ListView
        strip.positionViewAtIndex(dateBar.currentIndex, ListView.Contain)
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
    // An expense changed under another period also changes this period's totals, so the
    // shown date is asked for again whenever the period comes back into view.
    onVisibleChanged: if (view.visible && listLoader.item) (listLoader.item as ExpenseDateList).refresh()

    // Both run once the current event is over, so a burst of index changes counts once.
    Timer {
        id: showLater
        interval: 0
        onTriggered: view.show()
    }
    Timer {
        id: revealLater
        interval: 0
        onTriggered: (dateBar.contentItem as ListView).positionViewAtIndex(dateBar.currentIndex, ListView.Contain)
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

        // Material's own strip, so that the selected date can be scrolled into view.
        contentItem: ListView {
            model: dateBar.contentModel
            currentIndex: dateBar.currentIndex
            spacing: dateBar.spacing
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            snapMode: ListView.SnapToItem
            highlightMoveDuration: 250
            highlightResizeDuration: 0
            highlightFollowsCurrentItem: true
            // The selected date stays in view when the tabs take their widths or the window changes.
            onWidthChanged: revealLater.restart()
            onContentWidthChanged: revealLater.restart()
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: 48
            preferredHighlightEnd: width - 48
            highlight: Item {
                z: 2
                Rectangle {
                    height: 2
                    width: parent.width
                    y: parent.height - height
                    color: view.Material.accent
                }
            }
        }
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
                text: label // own text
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

        ExpenseDateList {
            service: view.service
            stores: view.stores
            periodIndex: view.periodIndex
            date: view.currentDate
            onEditRequested: function (expenseId, reason, amount, periodLabel, list) {
                view.editRequested(expenseId, reason, amount, periodLabel, list)
            }
        }
    }
}
