// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit

// A search field that lists the matching suggestions under it and reports the
// one picked; "No Suggestions" when nothing matches what is typed.
ColumnLayout {
    id: picker

    property var suggestions: []

    signal picked(string suggestion)

    spacing: 0

    SuggestionFilter {
        id: filter
        suggestions: picker.suggestions
        query: input.text
    }

    TextField {
        id: input
        placeholderText: qsTr("Search Item Name")
        Layout.fillWidth: true
    }

    ListView {
        model: filter.matches
        implicitHeight: Math.min(contentHeight, 240)
        clip: true
        Layout.fillWidth: true
        delegate: ItemDelegate {
            id: suggestion
            required property string modelData
            text: modelData
            width: ListView.view.width
            contentItem: Label {
                textFormat: Text.PlainText
                text: suggestion.modelData
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                input.text = modelData
                picker.picked(modelData)
            }
        }
    }

    Label {
        text: qsTr("No Suggestions")
        visible: filter.noMatch
        padding: 12
        opacity: 0.7
    }
}
