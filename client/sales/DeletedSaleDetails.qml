// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A deleted sale's details: as a live sale's, the "×" and "=" always red, with why it
// was deleted (or who deleted it without a word) before the note.
SaleDetails {
    id: details

    noteHeading: qsTr("Note ")

    Label {
        visible: details.sale.hasDeleteReason
        text: qsTr("Delete Reason ")
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    Label {
        objectName: "deleteReasonText"
        visible: details.sale.hasDeleteReason
        textFormat: Text.PlainText
        text: details.sale.deleteReason
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
