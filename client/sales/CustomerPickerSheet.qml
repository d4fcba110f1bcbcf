// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Sales

// "Sell on credit to": the customers, searched by name or phone number. Up and Down move
// through them from the search field, Enter takes the one marked; a tap takes any.
TitledSheet {
    id: sheet

    signal chosen(int customerId, string name, string phonenumber)

    title: qsTr("Sell on credit to")
    objectName: "customerPickerSheet"

    function start() {
        searchField.text = ""
        picker.open()
        open()
        list.currentIndex = 0
        searchField.forceActiveFocus()
    }

    function take(index) {
        picker.pick(index)
    }

    CustomerPickerModel {
        id: picker
        customers: Customers
        search: searchField.text
        onSearchChanged: list.currentIndex = 0
        onPicked: function (customerId, name, phonenumber) {
            sheet.chosen(customerId, name, phonenumber)
            sheet.close()
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 6

        TextField {
            id: searchField
            objectName: "customerPickerSearch"
            placeholderText: qsTr("Search name or phone")
            Accessible.name: qsTr("Search customers")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
            Keys.onDownPressed: list.incrementCurrentIndex()
            Keys.onUpPressed: list.decrementCurrentIndex()
            onAccepted: sheet.take(list.currentIndex)
        }

        Label {
            objectName: "customerPickerEmpty"
            visible: picker.emptyText !== ""
            textFormat: Text.PlainText
            text: picker.emptyText
            wrapMode: Text.Wrap
            opacity: 0.75
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }

        ListView {
            id: list
            objectName: "customerPickerList"
            model: picker
            clip: true
            implicitHeight: Math.min(contentHeight, 320)
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row
                required property int index
                required property int customerId
                required property string name
                required property string phonenumber

                objectName: "pickCustomer-" + row.name
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                leftPadding: 20
                rightPadding: 20
                Accessible.name: row.name + ", " + row.phonenumber
                onClicked: sheet.take(row.index)

                contentItem: RowLayout {
                    spacing: 12
                    ElidedLabel {
                        text: row.name
                        font.bold: true
                        Layout.fillWidth: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: row.phonenumber
                        opacity: 0.75
                    }
                }
            }
        }
    }
}
