// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Stock

// "Inventory Shortage": the page's short rows, the most recently sold first, each
// with an "ADD" action; or the text that there is no shortage.
TitledSheet {
    id: sheet

    required property StockPageModel model

    signal addRequested(double itemId, double storeId, string storeName)
    signal detailsRequested(double itemId)

    objectName: "shortageSheet"
    title: qsTr("Inventory Shortage")
    maxHeightRatio: 0.7
    minHeightRatio: 0.7

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            objectName: "shortageHeading"
            visible: sheet.model.shortageCount > 0
            textFormat: Text.PlainText
            text: sheet.model.shortageHeading
            font.bold: true
            font.pixelSize: 16
            Layout.leftMargin: 20
            Layout.topMargin: 8
        }
        Label {
            objectName: "noShortage"
            visible: sheet.model.shortageCount === 0
            textFormat: Text.PlainText
            text: sheet.model.noShortageText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.margins: 24
        }
        ListView {
            objectName: "shortageList"
            visible: sheet.model.shortageCount > 0
            model: sheet.model.shortage
            spacing: 8
            clip: true
            implicitHeight: Math.max(0, sheet.windowHeight * 0.7 - 110)
            Layout.fillWidth: true
            delegate: StockCard {
                x: 12
                width: ListView.view.width - 24
                canSwitchFigure: sheet.model.shortage.canSwitchFigure
                actionText: qsTr("ADD")
                actionIcon: "add"
                actionColor: "#3F51B5"
                onFigureTapped: sheet.model.shortage.switchFigure(index)
                onActionTriggered: sheet.addRequested(itemId, storeId, storeName)
                onDetailsRequested: sheet.detailsRequested(itemId)
            }
        }
        Item {
            Layout.preferredHeight: 12
        }
    }
}
