// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQml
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

    // The stock's sheets over an item the form sells, lent by the shell.
    required property Component itemSheets
    // Given to every page by the shell.
    property string location
    property string heading
    property string purpose
    readonly property DayDashboard dashboard: dayView.object as DayDashboard
    property bool helpPinned: false

    objectName: "salesPage"

    Component.onCompleted: BulkSales.load()

    SaleDays {
        id: days
        clock: Clock
    }

    DatePicker {
        id: dayPicker
        objectName: "saleDayPicker"
        title: qsTr("Choose a day")
        clock: Clock
        maximum: dayPicker.model.today
        onPicked: day => days.selectDay(day)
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
                        // Out of sight until the strip lays it out: the day picker can
                        // reach back further than the strip shows, and a tab not laid out
                        // yet would be drawn over the newest.
                        x: -1e6
                        font.capitalization: Font.MixedCase
                        Accessible.name: modelData
                    }
                }
                // A tab bar rebuilding its tabs moves its index on the way; the days ignore
                // that, and the binding puts the selection back once every tab is there.
                onCurrentIndexChanged: if (tabs.count === days.count) days.currentIndex = tabs.currentIndex
                Binding on currentIndex {
                    when: tabs.count === days.count
                    value: days.currentIndex
                    restoreMode: Binding.RestoreNone
                }
                // The selected day comes back into view when the tabs take their widths or
                // the window changes.
                Connections {
                    target: tabs.contentItem as ListView
                    function onWidthChanged() { (tabs.contentItem as ListView).positionViewAtIndex(tabs.currentIndex, ListView.Contain) }
                    function onContentWidthChanged() { (tabs.contentItem as ListView).positionViewAtIndex(tabs.currentIndex, ListView.Contain) }
                }
            }
            // A day beyond the tabs: the tabs reach back to it and select it.
            IconButton {
                objectName: "chooseSaleDay"
                iconName: "date_range"
                label: qsTr("Choose a day")
                onClicked: dayPicker.show(days.selectedKey)
            }
            IconButton {
                id: helpButton
                objectName: "salesHelp"
                iconName: "info_outline"
                label: qsTr("Help")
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
                        text: qsTr("<b>Analytics</b><br>"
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
                              + "used to add a text note to the sale ")
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0

        // Only the selected day is built, afresh for each day: its dashboard reads the day
        // when it opens. Unlike a loader, an instantiator makes a component bound to this
        // file, and unlike a repeater it keeps what it makes among its own children, where
        // the sheets of the dashboard are found.
        Instantiator {
            id: dayView
            model: [days.selectedDay]
            delegate: DayDashboard {
                required property var modelData
                parent: column
                itemSheets: page.itemSheets
                day: modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }

        BulkSalesBar {
            Layout.fillWidth: true
        }
    }
}
