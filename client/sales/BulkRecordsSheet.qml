// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Sales

// The unsent sales in the order they were queued, and "Confirm", which sends them all in
// one request. What the server refused stays, each with its reason; the sheet stays open.
ColumnLayout {
    id: records

    objectName: "bulkRecordsSheet"
    spacing: 8

    Repeater {
        model: BulkSales.cards
        delegate: BulkRecordCard {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
        }
    }

    Label {
        objectName: "bulkRecordsEmpty"
        visible: BulkSales.cards.status.state === ListStatus.Empty
        textFormat: Text.PlainText
        text: BulkSales.cards.status.text
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        opacity: 0.75
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.fillWidth: true
        Layout.margins: 16
    }

    BusyButton {
        objectName: "confirmBulkSales"
        text: qsTr("Confirm")
        busy: BulkSales.sending
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 4
        Layout.bottomMargin: BulkSales.confirmNote === "" ? 16 : 0
        onClicked: BulkSales.send()
    }

    Label {
        objectName: "confirmBulkNote"
        visible: text !== ""
        textFormat: Text.PlainText
        text: BulkSales.confirmNote
        wrapMode: Text.Wrap
        opacity: 0.75
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.bottomMargin: 16
    }
}
