// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Analytics
import Ovra.Kit
import Ovra.Session
import Ovra.Shop

// One profit chart: the header with the period's net and cash, the navigation between
// periods, the bars over their background bars with both axes, the tooltip of the touched
// bar and the colour legend. Everything it shows comes from its PeriodChart.
ColumnLayout {
    id: view

    required property int period
    required property color cardColor
    readonly property alias chart: chart
    readonly property bool year: view.period === PeriodChart.Year

    spacing: 6

    // A week is chosen by any of its days, in the user's calendar; the year chart counts
    // Gregorian years, so its years are chosen as such.
    DatePicker {
        id: chooser
        objectName: "chartPicker"
        yearOnly: view.year
        gregorian: view.year ? true : Settings.calender === "gc"
        clock: Clock
        title: view.year ? qsTr("Choose a year") : qsTr("Choose a week")
        onPicked: day => chart.showDay(day)
    }

    PeriodChart {
        id: chart
        overview: Overview
        stores: Stores
        period: view.period
        textColor: view.Material.foreground
        mutedColor: Qt.rgba(view.Material.foreground.r, view.Material.foreground.g, view.Material.foreground.b, 0.6)
    }

    RowLayout {
        Layout.fillWidth: true

        Text {
            objectName: "chartHeader"
            text: chart.headerText
            textFormat: Text.StyledText
            font.pixelSize: 16
            lineHeight: 1.2
            Layout.fillWidth: true
            Accessible.role: Accessible.Button
            Accessible.name: chart.headerAccessibleText
            Accessible.description: chart.masked ? qsTr("Show the figures") : qsTr("Hide the figures")
            Accessible.onPressAction: chart.toggleMask()

            TapHandler {
                onDoubleTapped: chart.toggleMask()
            }
        }
        BusyIndicator {
            objectName: "chartLoading"
            visible: chart.loading
            running: chart.loading
            implicitWidth: 32
            implicitHeight: 32
        }
        IconButton {
            objectName: "chartRefresh"
            visible: !chart.loading
            iconName: "refresh"
            label: view.year ? qsTr("Refresh the year") : qsTr("Refresh the week")
            onClicked: chart.refresh()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 0

        Label {
            objectName: "chartRange"
            textFormat: Text.PlainText
            text: chart.rangeText
            font.bold: true
            // A range marked "GC" may need a second line at 420 pixels; it breaks after its bullet.
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "chartChoose"
            iconName: "date_range"
            label: view.year ? qsTr("Choose a year") : qsTr("Choose a week")
            enabled: !chart.loading
            onClicked: chooser.show(chart.shownDay)
        }
        IconButton {
            objectName: "chartPrevious"
            iconName: "chevron_left"
            label: view.year ? qsTr("Previous year") : qsTr("Previous week")
            onClicked: chart.previous()
        }
        IconButton {
            objectName: "chartCurrent"
            iconName: "today"
            label: view.year ? qsTr("This year") : qsTr("This week")
            onClicked: chart.showCurrent()
        }
        IconButton {
            objectName: "chartNext"
            iconName: "chevron_right"
            label: view.year ? qsTr("Next year") : qsTr("Next week")
            onClicked: chart.next()
        }
    }

    Item {
        id: plotArea

        readonly property real axisWidth: chart.leftLabelWidth + 6
        readonly property real labelsHeight: 22
        readonly property real plotWidth: Math.max(0, plotArea.width - plotArea.axisWidth)
        readonly property real plotHeight: plotArea.height - plotArea.labelsHeight
        readonly property real groupWidth: plotArea.plotWidth / Math.max(1, bars.count)
        readonly property real barWidth: plotArea.width / chart.barDivisor

        function heightOf(value) {
            return chart.maximum > 0 ? Math.min(1, value / chart.maximum) * plotArea.plotHeight : 0
        }

        objectName: "chartPlot"
        Layout.fillWidth: true
        Layout.preferredHeight: 280

        Repeater {
            model: chart.axisTicks
            Text {
                required property var modelData
                x: 0
                width: chart.leftLabelWidth
                y: plotArea.plotHeight - plotArea.heightOf(modelData.value) - height / 2
                textFormat: Text.PlainText
                text: modelData.text
                font.pixelSize: 12
                font.bold: true
                color: view.Material.foreground
                horizontalAlignment: Text.AlignRight
                Accessible.ignored: true
            }
        }

        Repeater {
            id: bars
            model: chart.bars

            Item {
                id: group

                required property int index
                required property string label
                required property real value
                required property color barColor
                required property bool current
                required property string accessibleName

                objectName: "bar-" + group.index
                x: plotArea.axisWidth + group.index * plotArea.groupWidth
                width: plotArea.groupWidth
                height: plotArea.height

                Rectangle {
                    objectName: "background"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 0
                    width: plotArea.barWidth
                    height: chart.maximum > 0 ? plotArea.plotHeight : 0
                    radius: 4
                    color: view.cardColor
                }
                Rectangle {
                    objectName: "bar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: plotArea.plotHeight - height
                    width: plotArea.barWidth
                    height: plotArea.heightOf(group.value)
                    radius: 4
                    color: group.barColor

                    Behavior on height { NumberAnimation { duration: 150 } }
                    Behavior on color { ColorAnimation { duration: 150 } }
                }
                Text {
                    objectName: "axisLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: plotArea.plotHeight + 4
                    textFormat: Text.PlainText
                    text: group.label
                    font.bold: true
                    font.pixelSize: view.year ? 9 : 12
                    color: group.current ? view.Material.primary : view.Material.foreground
                    Accessible.ignored: true
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: group.accessibleName
                    Accessible.onPressAction: chart.touch(group.index)
                    onEntered: chart.touch(group.index)
                    onPressed: chart.touch(group.index)
                    onExited: {
                        if (chart.touchedIndex === group.index)
                            chart.touch(-1)
                    }
                }
            }
        }

        Rectangle {
            id: tooltip

            readonly property real anchorX: plotArea.axisWidth + (chart.touchedIndex + 0.5) * plotArea.groupWidth

            objectName: "chartTooltip"
            visible: chart.tooltipVisible
            Accessible.role: Accessible.ToolTip
            Accessible.name: chart.tooltipAccessibleText
            width: tooltipColumn.implicitWidth + 20
            height: tooltipColumn.implicitHeight + 16
            x: Math.max(0, Math.min(plotArea.width - tooltip.width, tooltip.anchorX - tooltip.width / 2))
            y: 4
            radius: 6
            color: Qt.rgba(view.cardColor.r, view.cardColor.g, view.cardColor.b, 0.7)

            Column {
                id: tooltipColumn
                anchors.centerIn: parent
                spacing: 2

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: chart.tooltipTitle
                    Accessible.ignored: true
                    font.pixelSize: 18
                    font.bold: true
                    color: view.Material.foreground
                }
                Text {
                    objectName: "chartTooltipText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: chart.tooltipText
                    Accessible.ignored: true
                    textFormat: Text.StyledText
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }

    IconButton {
        id: legend

        objectName: "chartLegend"
        iconName: "info_outline"
        label: qsTr("What the colours mean")
        checkable: true
        ToolTip.visible: false
        Layout.alignment: Qt.AlignHCenter

        ToolTip {
            objectName: "chartLegendTip"
            parent: legend
            // Closes with its page, also when another page is pushed over it.
            visible: (legend.hovered || legend.checked) && view.visible
            width: Math.min(340, view.width - 16)
            x: (legend.width - width) / 2
            y: -height - 6
            // White text needs a dark card: the light theme's card is nearly white.
            background: Rectangle {
                radius: 6
                color: view.Material.theme === Material.Dark ? view.cardColor : "#303030"
            }
            contentItem: Text {
                text: chart.legendText
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                font.pixelSize: 13
            }
        }
    }
}
