// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Sales
import Ovra.Session

// While bulk selling is on: how many sales wait to be sent, "Clear" (which asks first
// when any would be lost) and "See Details", the sheet of the queued records.
Pane {
    id: bar

    readonly property alias recordsSheet: recordsSheet
    readonly property alias confirmClear: confirmClear

    objectName: "bulkSalesBar"
    // Shown while the app's bulk-sales switch is on.
    visible: Settings.bulkSales
    padding: 8
    // The window's surface, which follows the theme: the panel's own dialogColor would
    // read back the background set here and keep the first theme's colour.
    Material.background: bar.Window.window ? bar.Window.window.color : "white"
    Material.elevation: 2

    RowLayout {
        anchors.fill: parent
        spacing: 6

        Rectangle {
            objectName: "bulkCountBadge"
            implicitWidth: Math.max(26, countText.implicitWidth + 12)
            implicitHeight: 26
            radius: 13
            color: bar.Material.primary
            Accessible.name: qsTr("%1 Records").arg(countText.text)
            Label {
                id: countText
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: BulkSales.count
                color: "white"
                font.bold: true
            }
        }
        Label {
            objectName: "bulkCountText"
            textFormat: Text.PlainText
            // One record reads as one.
            text: BulkSales.count === 1 ? qsTr(" Record!") : qsTr(" Records!")
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "clearBulkSales"
            text: qsTr("Clear")
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: "#F44336"
            Accessible.name: qsTr("Clear")
            onClicked: {
                if (BulkSales.count > 0)
                    confirmClear.open()
                else
                    BulkSales.clear()
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "seeBulkDetails"
            text: qsTr("See Details")
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: qsTr("See Details")
            onClicked: recordsSheet.open()
        }
    }

    ConfirmDialog {
        id: confirmClear
        objectName: "confirmClearBulkSales"
        title: qsTr("Clear Bulk Sales?")
        message: BulkSales.lossText
        confirmColor: "#F44336"
        onAnswered: function (confirmed) {
            if (confirmed)
                BulkSales.clear()
        }
    }

    TitledSheet {
        id: recordsSheet
        objectName: "bulkRecordsTitledSheet"
        title: qsTr("Bulk Sales Records")

        BulkRecordsSheet {
            width: parent.width
        }
    }
}
