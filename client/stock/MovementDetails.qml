// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

// One movement in full, in a sheet with no title: as the card, with the time in the
// Ethiopian calendar, the price in birr and the note under a short rule.
// `showFor(card)` takes the texts of a MovementCard and opens.
TitledSheet {
    id: sheet

    property string itemName
    property string detailsTimeText
    property bool hasSource
    property string sourceName
    property string destinationName
    property string quantityText
    property string detailsPriceText
    property string typeText
    property string typeColor: "#9E9E9E"
    property bool hasNote
    property string note
    property string byText

    objectName: "movementDetails"
    title: ""

    function showFor(card) {
        sheet.itemName = card.itemName
        sheet.detailsTimeText = card.detailsTimeText
        sheet.hasSource = card.hasSource
        sheet.sourceName = card.sourceName
        sheet.destinationName = card.destinationName
        sheet.quantityText = card.quantityText
        sheet.detailsPriceText = card.detailsPriceText
        sheet.typeText = card.typeText
        sheet.typeColor = card.typeColor
        sheet.hasNote = card.hasNote
        sheet.note = card.note
        sheet.byText = card.byText
        sheet.open()
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
            ElidedLabel {
                textFormat: Text.PlainText
                text: sheet.itemName
                font.bold: true
                font.pixelSize: 18
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: sheet.detailsTimeText
                opacity: 0.7
            }
        }

        RowLayout {
            spacing: 6
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            ElidedLabel {
                visible: sheet.hasSource
                textFormat: Text.PlainText
                text: sheet.sourceName
                font.bold: true
                elide: Text.ElideRight
                Layout.maximumWidth: 80
            }
            Rectangle {
                visible: sheet.hasSource
                height: 1
                color: sheet.Material.foreground
                opacity: 0.3
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: sheet.quantityText + " × " + sheet.detailsPriceText
                font.family: "kpx"
            }
            Rectangle {
                height: 1
                color: sheet.Material.foreground
                opacity: 0.3
                Layout.fillWidth: true
            }
            ElidedLabel {
                textFormat: Text.PlainText
                text: sheet.destinationName
                font.bold: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                Layout.maximumWidth: 80
            }
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: sheet.hasNote ? 0 : 20
            Label {
                textFormat: Text.PlainText
                text: sheet.typeText
                color: "white"
                font.pixelSize: 11
                font.bold: true
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                background: Rectangle {
                    color: sheet.typeColor
                    radius: 4
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: sheet.byText
                opacity: 0.8
            }
        }

        Rectangle {
            visible: sheet.hasNote
            height: 1
            color: sheet.Material.foreground
            opacity: 0.3
            Layout.preferredWidth: 60
            Layout.leftMargin: 20
        }
        Label {
            objectName: "movementNote"
            visible: sheet.hasNote
            textFormat: Text.PlainText
            text: sheet.note
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
