// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop

// One customer as a tapped row shows them: phone number, name, what they owe with the way
// to their ledger, address and note.
TitledSheet {
    id: sheet

    property string phonenumber
    property string name
    property string note
    property string address
    property int customerId: -1

    signal openLedger(int customerId)

    title: sheet.name
    objectName: "customerDetailsSheet"

    function show(customerId, name, phonenumber, note, address) {
        sheet.customerId = customerId
        balance.refresh()
        sheet.name = name
        sheet.phonenumber = phonenumber
        sheet.note = note
        sheet.address = address ?? ""
        open()
    }

    CustomerBalance {
        id: balance
        credit: Credit
        customerId: sheet.customerId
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
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20

            ElidedLabel {
                objectName: "customerBalanceText"
                text: balance.text
                font.bold: balance.owes
                color: balance.owes ? "#F44336" : sheet.Material.foreground
                Layout.fillWidth: true
            }
            Button {
                objectName: "customerLedger"
                flat: true
                text: qsTr("Ledger")
                Accessible.name: qsTr("Open the ledger of %1").arg(sheet.name)
                onClicked: sheet.openLedger(sheet.customerId)
            }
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
