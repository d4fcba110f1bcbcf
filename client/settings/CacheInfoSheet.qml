// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Settings

// "Cache Info": how much the cache file holds, measured on opening, and "Clear",
// which drops the bulky cached lists and measures again.
TitledSheet {
    id: sheet


    objectName: "cacheInfoSheet"
    title: qsTr("Cache Info")

    onAboutToShow: CacheInfo.measureNow()

    ColumnLayout {
        x: 20
        width: parent.width - 40
        spacing: 14

        Label {
            text: qsTr("Cache")
            font.bold: true
            font.pixelSize: 18
        }
        Label {
            text: qsTr("This refers to the data that is stored in the device to help access resources like sales, inventory, items and many more for offline use.")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Icon {
            name: "storage"
            size: 64
            color: sheet.Material.primary
            Layout.fillWidth: true
        }
        Label {
            objectName: "cacheSize"
            textFormat: Text.PlainText
            text: CacheInfo.sizeText
            font.pixelSize: 28
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        BusyButton {
            objectName: "clearCache"
            text: qsTr("Clear")
            Layout.fillWidth: true
            busy: CacheInfo.clearing
            onClicked: CacheInfo.startClear()
        }
        Label {
            text: qsTr("NOTE \u2022 Clearing the cache doesn't delete the actual data but it frees your device.")
            wrapMode: Text.Wrap
            opacity: 0.6
            font.pixelSize: 13
            Layout.fillWidth: true
            Layout.bottomMargin: 20
        }
    }
}
