// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQml
import QtQuick

import Ovra.Kit
import Ovra.Sales
import Ovra.Session
import Ovra.Shop

// The day's sales records in a sheet 0.9 of the window high: a fresh SalesRecordsSheet
// each time it opens, following the dashboard's day list while it is open.
TitledSheet {
    id: recordsSheet

    required property DayDashboardModel board
    property SalesRecordsSheet records: null

    objectName: "dayRecordsSheet"
    minHeightRatio: 0.9
    maxHeightRatio: 0.9

    function show() {
        recordsSheet.records = null
        recordsSheet.records = recordsSheet.board.openRecords()
        recordsSheet.open()
    }

    actions: IconButton {
        objectName: "exportSales"
        visible: Session.isHeadOrManager
        iconName: "download"
        label: qsTr("Export")
        onClicked: exportSheet.show()
    }

    ExportSheet {
        id: exportSheet
        what: "sales"
        spans: ["day", "month", "days"]
        day: recordsSheet.board.dayKey
    }

    // Built once the sheet has its records, and anew for each opening.
    Item {
        id: recordsArea
        width: parent ? parent.width : 0
        height: recordsSheet.windowHeight * 0.9 - 60
    }
    Instantiator {
        model: recordsSheet.records !== null ? [recordsSheet.records] : []
        delegate: SalesRecordsView {
            parent: recordsArea
            anchors.fill: parent
            sheet: recordsSheet.records
            onChanged: recordsSheet.board.reload(true, false)
        }
    }
}
