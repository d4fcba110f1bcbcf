// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit

// One customer as a tapped row shows them: phone number, name, address and note.
TitledSheet {
    id: sheet

    property string phonenumber
    property string name
    property string note
    property string address

    title: sheet.name
    objectName: "customerDetailsSheet"

    function show(name, phonenumber, note, address) {
        sheet.name = name
        sheet.phonenumber = phonenumber
        sheet.note = note
        sheet.address = address ?? ""
        open()
    }

    ColumnLayout {
        width: parent.width
        spacing: 6

        Label {
            textFormat: Text.PlainText
            text: sheet.phonenumber
            font.pixelSize: 15
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        Label {
            textFormat: Text.PlainText
            text: sheet.name
            font.pixelSize: 18
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        Label {
            objectName: "customerAddressText"
            textFormat: Text.PlainText
            text: sheet.address
            visible: text !== ""
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        Label {
            textFormat: Text.PlainText
            text: sheet.note
            wrapMode: Text.Wrap
            opacity: 0.8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 24
        }
    }
}
