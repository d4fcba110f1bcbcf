// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

import Ovra.Kit
import Ovra.Sales

// The day's sales records in a sheet 0.9 of the window high: a fresh SalesRecordsSheet
// each time it opens, following the dashboard's day list while it is open.
TitledSheet {
    id: sheet

    required property DayDashboardModel board
    required property SalesService salesService
    property SalesRecordsSheet records: null

    objectName: "dayRecordsSheet"
    minHeightRatio: 0.9
    maxHeightRatio: 0.9

    function show() {
        sheet.records = sheet.board.openRecords()
        sheet.open()
    }

    // The records view of the four tabs goes here: SalesRecordsView { sheet: sheet.records; salesService: sheet.salesService }
    Label {
        objectName: "recordsPending"
        text: sheet.records ? sheet.records.records.header : ""
        padding: 20
    }
}
