// SPDX-License-Identifier: GPL-3.0-or-later

// The dashboard is built by a loader, which Qt 6.4 refuses for components bound to this
// file; its lookups of ids in it are what qmllint calls unqualified.
// qmllint disable unqualified

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Sales
import Ovra.Session
import Ovra.Storage

// The start page: a tab per day, today on the right, with the help beside the tabs; the
// selected day's dashboard under them and, while bulk selling is on, the bar of queued
// sales at the bottom. Reaching the oldest tab adds the 29 days before it.
Page {
    id: page

    required property SalesService sales
    required property BulkSalesQueue queue
    required property InventoryService inventory
    required property StoreController stores
    required property SettingsController settings
    required property SessionController session
    required property NoticeCenter notices
    // The stock's sheets over an item the form sells, lent by the shell.
    required property Component itemSheets
    // Given to every page by the shell.
    property string location
    property string heading
    property string purpose
    readonly property alias dashboard: dayView.item
    // The day shown; it follows the selected tab except while the tabs are being extended.
    property var selectedDay
    property bool extending: true
    property bool started: false
    property bool helpPinned: false

    objectName: "salesPage"

    Component.onCompleted: {
        page.queue.load()
        page.start()
    }

    // Today is selected once the tab bar holds a tab for every day.
    function start() {
        if (page.started || tabs.count !== days.count)
            return
        page.started = true
        page.extending = false
        tabs.currentIndex = days.count - 1
        page.select(days.count - 1)
        reveal.start()
    }

    function select(index) {
        if (page.extending || index < 0 || index >= days.count)
            return
        // The oldest tab reached: the days before it come in on the left, and the same
        // day stays selected once the tab bar has taken them.
        if (index === 0 && days.count > 1) {
            page.extending = true
            extend.start()
            return
        }
        const day = days.days[index]
        if (page.selectedDay === undefined || page.selectedDay.getTime() !== day.getTime())
            page.selectedDay = day
    }

    SaleDays {
        id: days
        clock: Clock
    }

    Timer {
        id: extend
        interval: 0
        onTriggered: {
            const before = days.count
            days.extend()
            reselect.index = days.count - before
            reselect.start()
        }
    }
    // Brings the selected tab into view once the tabs have their widths.
    readonly property var tabView: tabs.contentItem
    Timer {
        id: reveal
        interval: 0
        onTriggered: page.tabView.positionViewAtIndex(tabs.currentIndex, ListView.Contain)
    }
    // The tabs take their widths after the first layout and change them with the window:
    // the selected day is brought back into view each time.
    Connections {
        target: page.tabView
        enabled: page.started
        function onWidthChanged() { reveal.restart() }
        function onContentWidthChanged() { reveal.restart() }
    }
    Timer {
        id: reselect
        property int index: 0
        interval: 0
        onTriggered: {
            tabs.currentIndex = reselect.index
            page.extending = false
            page.select(reselect.index)
            reveal.start()
        }
    }

    header: ToolBar {
        implicitHeight: 40
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            spacing: 0

            TabBar {
                id: tabs
                objectName: "dayTabs"
                clip: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                Repeater {
                    model: days.labels
                    delegate: TabButton {
                        required property string modelData
                        text: modelData // own text
                        width: implicitWidth
                        font.capitalization: Font.MixedCase
                        Accessible.name: modelData
                    }
                }
                onCurrentIndexChanged: page.select(currentIndex)
                onCountChanged: page.start()
            }
            IconButton {
                id: helpButton
                objectName: "salesHelp"
                iconName: "info_outline"
                label: "Help"
                // A click keeps the help open (or closes it again); hovering shows it meanwhile.
                onClicked: page.helpPinned = !page.helpPinned

                ToolTip {
                    id: help
                    objectName: "salesHelpText"
                    visible: helpButton.hovered || page.helpPinned
                    delay: 300
                    contentItem: Label {
                        color: "white"
                        textFormat: Text.StyledText
                        text: "<b>Analytics</b><br>"
                              + "Profit • Daily Accumulative Profit<br>"
                              + "Cash • Daily Accumulative Cash<br>"
                              + "Types • Number Of Types Items Sold<br>"
                              + "Quantity • Total Number Of Items Sold<br>"
                              + "Percentage • Profit * 100 / Cash<br><br>"
                              + "<b>Sale Form</b><br>"
                              + "Store • The store of the current sale<br>"
                              + "Name • Item name initial<br>"
                              + "Amount • Quantity of the sale <br>"
                              + "Price • The unit price of the item <br>"
                              + "Note • Located at the end of the form.<br>"
                              + "used to add a text note to the sale "
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Only the selected day is built: each dashboard reads its day when it opens.
        Loader {
            id: dayView
            objectName: "dayView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property var day: page.selectedDay
            active: day !== undefined
            onDayChanged: {
                active = false
                active = day !== undefined
            }
            sourceComponent: DayDashboard {
                sales: page.sales
                queue: page.queue
                inventory: page.inventory
                stores: page.stores
                settings: page.settings
                session: page.session
                notices: page.notices
                itemSheets: page.itemSheets
                day: dayView.day
            }
        }

        BulkSalesBar {
            queue: page.queue
            settings: page.settings
            Layout.fillWidth: true
        }
    }
}
