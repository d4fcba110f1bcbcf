// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit

// One searchable tab of the records sheet: its header with the count, the "Search"
// field (a prefix of the item name over every store's sales of the day), and its cards.
// The list's area shows a loading indicator until its first list has come, then says
// when it is empty, matches nothing or could not be had.
ColumnLayout {
    id: tab

    // A SaleListModel or SalesTotalsModel (`header`, `query`, `loaded` and the rows), or null.
    required property var list
    property alias delegate: cards.delegate

    spacing: 6

    Label {
        objectName: "tabHeader"
        textFormat: Text.PlainText
        text: tab.list?.header ?? ""
        font.pixelSize: 17
        font.weight: Font.DemiBold
        Layout.leftMargin: 16
        Layout.topMargin: 12
    }
    TextField {
        objectName: "tabSearch"
        placeholderText: qsTr("Search")
        text: tab.list?.query ?? ""
        Accessible.name: qsTr("Search")
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        onTextEdited: if (tab.list) tab.list.query = text
    }
    ListView {
        id: cards
        objectName: "tabList"
        model: tab.list
        spacing: 10
        topMargin: 4
        bottomMargin: 12
        leftMargin: 12
        rightMargin: 12
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Layout.fillWidth: true
        Layout.fillHeight: true

        ListStatusView {
            parent: cards
            anchors.fill: parent
            status: tab.list?.status ?? null
        }
    }
}
