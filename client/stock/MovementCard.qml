// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// One stock movement: the item and its time, the stores it went between with the
// quantity and price, and its type, note mark and who made it. The texts come
// ready from MovementListModel; a tap asks for the details.
ItemDelegate {
    id: card

    required property string itemName
    required property string timeText
    required property string detailsTimeText
    required property bool hasSource
    required property string sourceName
    required property string destinationName
    required property string quantityText
    required property string priceText
    required property string detailsPriceText
    required property string typeText
    required property string typeColor
    required property bool hasNote
    required property string note
    required property string byText
    required property string dayHeader
    required property bool firstOfDay
    // Whether the first card of a day heads it with the day (lists grouped by day).
    property bool headsDays: true
    readonly property bool showsHeader: card.headsDays && card.firstOfDay
    readonly property string amountText: card.quantityText + " × " + card.priceText
    // What each store name may take: the row less the amount and two short lines, shared
    // between the names; a name that still does not fit is elided and shown whole on hover.
    readonly property real nameRoom: Math.max(80, (card.availableWidth - amountMetrics.advanceWidth - 2 * 24 - 4 * 6)
                                                  / (card.hasSource ? 2 : 1))

    TextMetrics {
        id: amountMetrics
        text: card.amountText
        font.family: "ovra"
    }

    objectName: "movement-" + card.itemName
    padding: 12
    topInset: card.showsHeader ? 44 : 0
    topPadding: card.showsHeader ? 56 : 12
    Accessible.name: card.typeText + " " + card.itemName + " " + card.timeText + ", "
                     + (card.hasSource ? qsTr("%1 to %2").arg(card.sourceName).arg(card.destinationName) : card.destinationName)

    Label {
        objectName: "dayHeader"
        visible: card.showsHeader
        y: 10
        textFormat: Text.PlainText
        text: card.dayHeader
        font.bold: true
        leftPadding: 12
        rightPadding: 12
        topPadding: 4
        bottomPadding: 4
        background: Rectangle {
            radius: height / 2
            color: Qt.alpha(card.Material.primary, 0.18)
        }
    }

    background: Rectangle {
        color: card.Material.dialogColor
        radius: 8
        border.width: 1
        border.color: Qt.alpha(card.Material.foreground, 0.12)
    }

    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            ElidedLabel {
                text: card.itemName
                font.bold: true
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: card.timeText
                font.pixelSize: 12
                opacity: 0.7
            }
        }

        RowLayout {
            spacing: 6
            Layout.fillWidth: true
            ElidedLabel {
                objectName: "movementSource"
                visible: card.hasSource
                text: card.sourceName
                font.bold: true
                Layout.maximumWidth: card.nameRoom
            }
            Rectangle {
                visible: card.hasSource
                height: 1
                color: card.Material.foreground
                opacity: 0.3
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: card.amountText
                font.family: "ovra"
            }
            Rectangle {
                height: 1
                color: card.Material.foreground
                opacity: 0.3
                Layout.fillWidth: true
            }
            ElidedLabel {
                objectName: "movementDestination"
                text: card.destinationName
                font.bold: true
                horizontalAlignment: Text.AlignRight
                Layout.maximumWidth: card.nameRoom
            }
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                text: card.typeText
                color: "white"
                font.pixelSize: 11
                font.bold: true
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                background: Rectangle {
                    color: card.typeColor
                    radius: 4
                }
            }
            Icon {
                visible: card.hasNote
                name: "edit"
                size: 16
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: card.byText
                font.pixelSize: 12
                opacity: 0.8
            }
        }
    }
}
