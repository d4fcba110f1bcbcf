// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Sales
import Ovra.Session
import Ovra.Stock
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
    required property AppClock clock
    required property NoticeCenter notices
    required property ItemService items
    required property ItemDetailsService itemDetails
    // Given to every page by the shell.
    property string location
    property string heading
    property string purpose
    readonly property alias dashboard: dayView.item

    objectName: "salesPage"

    Component.onCompleted: {
        page.queue.load()
        tabs.currentIndex = days.count - 1
    }

    SaleDays {
        id: days
        clock: page.clock
    }

    // Selects a tab once the tab bar has taken a change of its days.
    Timer {
        id: reselect
        property int index: 0
        interval: 0
        onTriggered: tabs.currentIndex = reselect.index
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
                Layout.fillWidth: true
                Layout.fillHeight: true
                Repeater {
                    model: days.labels
                    delegate: TabButton {
                        required property string modelData
                        text: modelData
                        width: implicitWidth
                        Accessible.name: modelData
                    }
                }
                onCurrentIndexChanged: {
                    // The oldest tab reached: the days before it come in on the left, and the
                    // same day stays selected.
                    if (currentIndex === 0 && days.count > 1) {
                        const before = days.count
                        days.extend()
                        reselect.index = days.count - before
                        reselect.start()
                    }
                }
            }
            IconButton {
                id: helpButton
                objectName: "salesHelp"
                iconName: "info_outline"
                label: "Help"
                onClicked: help.visible = !help.visible

                ToolTip {
                    id: help
                    objectName: "salesHelpText"
                    visible: helpButton.hovered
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
            readonly property var day: tabs.currentIndex >= 0 && tabs.currentIndex < days.count
                                       ? days.days[tabs.currentIndex] : undefined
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
                clock: page.clock
                notices: page.notices
                items: page.items
                itemDetails: page.itemDetails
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
