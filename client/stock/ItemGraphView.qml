// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Stock

// Draws an ItemGraph: the year and its profit with the year buttons, then one bar per
// month over the left axis. Pressing a month shows its figures until released. The
// figures, scale, colours and texts are all the graph's.
ColumnLayout {
    id: view

    required property ItemGraph graph

    spacing: 8

    // The graph runs January to December, so its years are chosen as Gregorian ones.
    DatePicker {
        id: yearPicker
        objectName: "graphYearPicker"
        yearOnly: true
        gregorian: true
        onPicked: day => view.graph.showYearOf(day)
    }

    RowLayout {
        spacing: 0
        Layout.fillWidth: true

        Label {
            objectName: "graphYear"
            textFormat: Text.PlainText
            text: view.graph.yearText + " • "
            font.pixelSize: 16
        }
        Label {
            objectName: "graphSum"
            textFormat: Text.PlainText
            text: view.graph.sumText
            color: view.graph.sumNegative ? "#F44336" : "#4CAF50"
            font.pixelSize: 16
            font.bold: true
        }
        Label {
            text: " br"
            font.pixelSize: 16
        }
        Item {
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "chooseYear"
            iconName: "date_range"
            label: qsTr("Choose a year")
            onClicked: yearPicker.show(view.graph.shownDay)
        }
        IconButton {
            objectName: "previousYear"
            iconName: "chevron_left"
            label: qsTr("Previous year")
            onClicked: view.graph.previousYear()
        }
        IconButton {
            objectName: "currentYear"
            iconName: "today"
            label: qsTr("This year")
            onClicked: view.graph.currentYear()
        }
        IconButton {
            objectName: "nextYear"
            iconName: "chevron_right"
            label: qsTr("Next year")
            onClicked: view.graph.nextYear()
        }
    }

    Item {
        id: chart
        implicitHeight: 280
        Layout.fillWidth: true

        readonly property real labelRoom: 24
        readonly property real plotHeight: chart.height - chart.labelRoom
        readonly property real groupWidth: plot.width / 12

        // The left axis, 0 at the bottom and the scale's maximum at the top.
        Repeater {
            model: view.graph.axisLabels
            Label {
                required property string modelData
                required property int index
                width: view.graph.axisLabelWidth
                x: 0
                y: chart.plotHeight - index * chart.plotHeight / 5 - height / 2
                textFormat: Text.PlainText
                text: modelData
                font.pixelSize: 12
                font.bold: true
                horizontalAlignment: Text.AlignRight
                opacity: 0.8
            }
        }

        Item {
            id: plot
            x: view.graph.axisLabelWidth + 8
            width: chart.width - x
            height: chart.height

            // Grid lines at each axis step.
            Repeater {
                model: 6
                Rectangle {
                    required property int index
                    width: plot.width
                    height: 1
                    y: chart.plotHeight - index * chart.plotHeight / 5
                    color: Qt.alpha(view.Material.foreground, 0.1)
                }
            }

            Repeater {
                model: view.graph
                Item {
                    id: group

                    required property int index
                    required property string monthLabel
                    required property bool highlighted
                    required property real fraction
                    required property color barColour

                    x: index * chart.groupWidth
                    width: chart.groupWidth
                    height: chart.height

                    Rectangle {
                        objectName: "bar-" + group.index
                        width: Math.max(4, chart.groupWidth * 0.5)
                        height: group.fraction * chart.plotHeight
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: chart.plotHeight - height
                        radius: 4
                        color: group.barColour
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: chart.plotHeight + 4
                        textFormat: Text.PlainText
                        text: group.monthLabel
                        font.pixelSize: 11
                        font.bold: true
                        color: group.highlighted ? view.Material.accent : view.Material.hintTextColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        Accessible.role: Accessible.Button
                        Accessible.name: group.monthLabel
                        onPressed: view.graph.touch(group.index)
                        onReleased: view.graph.release()
                        onCanceled: view.graph.release()
                    }
                }
            }

            Rectangle {
                objectName: "graphTooltip"
                visible: view.graph.tooltipText !== ""
                color: Qt.alpha("#263238", 0.92)
                radius: 6
                width: tip.implicitWidth + 16
                height: tip.implicitHeight + 12
                x: Math.max(0, Math.min(plot.width - width,
                                        (view.graph.touchedIndex + 0.5) * chart.groupWidth - width / 2))
                y: 4

                Label {
                    id: tip
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: view.graph.tooltipText
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
