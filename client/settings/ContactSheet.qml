// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Shell
import Ovra.Session
import Ovra.Settings

// "Social Media Links": buttons that hand the maker's addresses to the system, and
// the version of this client.
TitledSheet {
    id: sheet

    objectName: "contactSheet"
    title: "Social Media Links"

    component LinkButton: ToolButton {
        id: link
        required property string tip
        required property string address
        required property string glyph
        required property int size
        text: link.glyph
        font.pixelSize: link.size
        ToolTip.visible: hovered
        ToolTip.text: link.tip
        Accessible.name: link.tip
        onClicked: MakerLinks.open(link.address)
    }

    ColumnLayout {
        x: 20
        width: parent.width - 40
        spacing: 8

        Label {
            text: "Contact Us"
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        RowLayout {
            spacing: 6
            LinkButton { tip: "Phone"; address: MakerLinks.phone; glyph: "\u260E"; size: 23 }
            LinkButton { tip: "Telegram"; address: MakerLinks.telegram; glyph: "\u2708"; size: 23 }
            LinkButton { tip: "Whatsapp"; address: MakerLinks.whatsapp; glyph: "\u2706"; size: 25 }
            LinkButton { tip: "Email"; address: MakerLinks.email; glyph: "\u2709"; size: 24 }
            LinkButton { tip: "Web"; address: MakerLinks.webSite; glyph: "\u2641"; size: 21 }
        }
        Label {
            text: "Follow Us"
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        RowLayout {
            spacing: 6
            LinkButton { tip: "youtube"; address: MakerLinks.youtube; glyph: "\u25B6"; size: 22 }
            LinkButton { tip: "toktok"; address: MakerLinks.tiktok; glyph: "\u266A"; size: 18 }
        }
        Label {
            objectName: "versionLine"
            text: ContactInfo.versionLine
            font.bold: true
            Layout.topMargin: 8
        }
        Label {
            text: ContactInfo.releaseLine
            font.pixelSize: 12
            opacity: 0.6
            Layout.bottomMargin: 20
        }
    }
}
