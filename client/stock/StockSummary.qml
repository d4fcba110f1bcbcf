// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Stock

// "Types", "Quantity" and "Worth" (the head only) of the page's rows, each masked
// until it is double-tapped; a second double tap masks it again.
RowLayout {
    id: summary

    required property StockPageModel model

    spacing: 8

    component FigureCard: Pane {
        id: figureCard

        required property string label
        required property string figure
        required property int which

        objectName: "summary-" + figureCard.label
        padding: 10
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Accessible.role: Accessible.Button
        Accessible.name: figureCard.label + " " + figureCard.figure
        Material.elevation: 1

        ColumnLayout {
            anchors.fill: parent
            spacing: 2
            Label {
                textFormat: Text.PlainText
                text: figureCard.label
                font.pixelSize: 12
                opacity: 0.7
            }
            Label {
                objectName: "figure"
                textFormat: Text.PlainText
                text: figureCard.figure
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }

        TapHandler {
            onDoubleTapped: summary.model.toggleFigureAt(figureCard.which)
        }
    }

    FigureCard {
        label: qsTr("Types")
        figure: summary.model.typesText
        which: 0
    }
    FigureCard {
        label: qsTr("Quantity")
        figure: summary.model.quantityText
        which: 1
    }
    FigureCard {
        visible: summary.model.showWorth
        label: qsTr("Worth")
        figure: summary.model.worthText
        which: 2
    }
}
