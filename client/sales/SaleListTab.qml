// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One searchable tab of the records sheet: its header with the count, the "Search"
// field (a prefix of the item name over every store's sales of the day), and its cards.
// The list shows a loading indicator until its first list has come.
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
        placeholderText: "Search"
        text: tab.list?.query ?? ""
        Accessible.name: "Search"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        onTextEdited: if (tab.list) tab.list.query = text
    }
    BusyIndicator {
        visible: !(tab.list?.loaded ?? false)
        running: visible
        Layout.alignment: Qt.AlignHCenter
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
    }
}
