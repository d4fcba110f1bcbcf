// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Analytics
import Ovra.Shop

// The head's analytics: this week's and this year's profit of the chosen store, one
// chart under the other. Opening the page fetches both periods quietly; the charts show
// what the cache holds meanwhile and pick up the new figures when they are stored.
Page {
    id: page

    property string location
    property string heading
    property string purpose
    // The card colour of the Material theme: what the background bars and tooltips are drawn in.
    readonly property color cardColor: page.Material.theme === Material.Dark ? "#424242" : "#EEEEEE"

    objectName: "overviewPage"

    Component.onCompleted: Overview.refreshCurrent()

    Flickable {
        id: scroller
        objectName: "overviewScroller"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 0

            Item {
                Layout.preferredHeight: 10
            }
            PeriodChartView {
                objectName: "weekChart"
                period: PeriodChart.Week
                cardColor: page.cardColor
                Layout.fillWidth: true
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                MenuSeparator {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                }
            }
            PeriodChartView {
                objectName: "yearChart"
                period: PeriodChart.Year
                cardColor: page.cardColor
                Layout.fillWidth: true
            }
        }
    }

    BusyIndicator {
        objectName: "overviewRefreshing"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: 36
        implicitHeight: 36
        visible: Overview.refreshing
        running: Overview.refreshing
    }
}
