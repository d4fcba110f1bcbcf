// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Settings

// "Social Media Links": buttons that hand the maker's addresses to the system, and
// the version of this client.
TitledSheet {
    id: sheet

    objectName: "contactSheet"
    title: qsTr("Social Media Links")

    component LinkButton: IconButton {
        id: link
        required property string tip
        required property string address
        required property string glyph
        required property int size
        iconName: link.glyph
        iconSize: link.size
        label: link.tip
        onClicked: ContactLinks.open(link.address)
    }

    ColumnLayout {
        x: 20
        width: parent.width - 40
        spacing: 8

        Label {
            text: qsTr("Contact Us")
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        RowLayout {
            spacing: 6
            LinkButton { tip: qsTr("Phone"); address: ContactLinks.phone; glyph: "call"; size: 23 }
            LinkButton { tip: "Telegram"; address: ContactLinks.telegram; glyph: "send"; size: 23 }
            LinkButton { tip: "Whatsapp"; address: ContactLinks.whatsapp; glyph: "chat"; size: 25 }
            LinkButton { tip: qsTr("Email"); address: ContactLinks.email; glyph: "email"; size: 24 }
            LinkButton { tip: qsTr("Web"); address: ContactLinks.webSite; glyph: "language"; size: 21 }
        }
        Label {
            text: qsTr("Follow Us")
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        RowLayout {
            spacing: 6
            LinkButton { tip: "youtube"; address: ContactLinks.youtube; glyph: "smart_display"; size: 22 }
            LinkButton { tip: "toktok"; address: ContactLinks.tiktok; glyph: "music_note"; size: 18 }
        }
        Label {
            objectName: "versionLine"
            textFormat: Text.PlainText
            text: ContactLinks.versionLine
            font.bold: true
            Layout.topMargin: 8
        }
        Label {
            textFormat: Text.PlainText
            text: ContactLinks.releaseLine
            font.pixelSize: 12
            opacity: 0.6
            Layout.bottomMargin: 20
        }
    }
}
