// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Sales

// The unsent sales in the order they were queued, and "Confirm", which sends them all in
// one request. What the server refused stays, each with its reason; the sheet stays open.
ColumnLayout {
    id: records

    required property BulkSalesQueue queue

    objectName: "bulkRecordsSheet"
    spacing: 8

    Repeater {
        model: records.queue.cards
        delegate: BulkRecordCard {
            queue: records.queue
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
        }
    }

    BusyButton {
        objectName: "confirmBulkSales"
        text: "Confirm"
        busy: records.queue.sending
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 4
        Layout.bottomMargin: 16
        onClicked: records.queue.send()
    }
}
