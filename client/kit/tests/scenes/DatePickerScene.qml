// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

ApplicationWindow {
    id: window

    readonly property alias field: field
    property bool gregorian: false
    property bool yearOnly: false
    property bool dark: false
    property int picks: 0

    width: 420
    height: 720
    visible: true
    Material.theme: window.dark ? Material.Dark : Material.Light

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        DateField {
            id: field
            objectName: "dateField"
            label: "Start date"
            day: "2024-10-17"
            gregorian: window.gregorian
            yearOnly: window.yearOnly
            Layout.fillWidth: true
            onPicked: day => {
                field.day = day
                window.picks += 1
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
