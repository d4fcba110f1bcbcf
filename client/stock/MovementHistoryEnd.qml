// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

import Ovra.Stock

// The end of the history list: "Load More" while the history reaches further back, the
// end text once it does not. The list builds its footer in a context of its own, so the
// page hands the history to the built footer.
Item {
    id: end

    property MovementHistoryModel history: null

    width: ListView.view ? ListView.view.width : 0
    height: 72

    Button {
        objectName: "loadMore"
        anchors.centerIn: parent
        visible: end.history !== null && end.history.canLoadMore
        enabled: end.history !== null && !end.history.loading
        text: qsTr("Load More")
        Accessible.name: qsTr("Load More")
        onClicked: end.history.loadMore()
    }
    Label {
        objectName: "noMoreHistory"
        anchors.centerIn: parent
        visible: end.history !== null && !end.history.canLoadMore
        textFormat: Text.PlainText
        text: end.history ? end.history.endText : ""
        opacity: 0.7
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
