// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Shop

// "Receipts": how this till prints them. The choices belong to the computer, not to the
// account signed in; the closing line under every receipt is the head's to write.
TitledSheet {
    id: sheet

    objectName: "receiptSheet"
    title: qsTr("Receipts")

    onOpened: ReceiptChoices.refreshPrinters()

    ColumnLayout {
        width: parent.width
        spacing: 12

        ItemDelegate {
            objectName: "receiptAfterSaleRow"
            Accessible.name: qsTr("Print a receipt after each sale")
            Layout.fillWidth: true
            leftPadding: 20
            contentItem: RowLayout {
                Label {
                    text: qsTr("Print a receipt after each sale")
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Switch {
                    objectName: "receiptAfterSaleSwitch"
                    Accessible.name: qsTr("Print a receipt after each sale")
                    checked: ReceiptChoices.afterSale
                    onToggled: ReceiptChoices.setAfterSale(checked)
                }
            }
            onClicked: ReceiptChoices.setAfterSale(!ReceiptChoices.afterSale)
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20

            Label {
                text: qsTr("Paper")
                font.pixelSize: 13
                opacity: 0.8
            }
            RowLayout {
                spacing: 16
                Repeater {
                    model: [58, 80]
                    delegate: RadioButton {
                        id: paper
                        required property int modelData
                        objectName: "receiptPaper" + paper.modelData
                        text: paper.modelData + " mm" // own text
                        Accessible.name: qsTr("Paper %1 mm").arg(paper.modelData)
                        checked: ReceiptChoices.paper === paper.modelData
                        onClicked: ReceiptChoices.setPaper(paper.modelData)
                    }
                }
            }
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20

            Label {
                text: qsTr("Printer")
                font.pixelSize: 13
                opacity: 0.8
            }
            ComboBox {
                id: printer
                objectName: "receiptPrinter"
                Accessible.name: qsTr("Printer")
                Layout.fillWidth: true
                // The first entry saves a PDF file instead of printing.
                model: ReceiptChoices.printerChoices
                displayText: ReceiptChoices.printer === "" ? qsTr("Save as PDF") : ReceiptChoices.printer
                currentIndex: Math.max(0, ReceiptChoices.printerChoice)
                onActivated: index => ReceiptChoices.choosePrinter(index)
                delegate: MenuItem {
                    id: entry
                    required property int index
                    required property string modelData
                    width: ListView.view.width
                    highlighted: printer.highlightedIndex === entry.index
                    Accessible.name: entry.index === 0 ? qsTr("Save as PDF") : entry.modelData
                    contentItem: Label {
                        textFormat: Text.PlainText
                        text: entry.index === 0 ? qsTr("Save as PDF") : entry.modelData
                        color: printer.currentIndex === entry.index ? printer.Material.accent
                                                                     : printer.Material.foreground
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            Label {
                objectName: "receiptPdfNote"
                visible: ReceiptChoices.printer === ""
                text: qsTr("Receipts are saved in the folder “Ovra receipts” of your documents.")
                wrapMode: Text.Wrap
                font.pixelSize: 13
                opacity: 0.7
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20

            Label {
                text: qsTr("Closing line")
                font.pixelSize: 13
                opacity: 0.8
            }
            TextField {
                id: closing
                objectName: "receiptClosingLine"
                Accessible.name: qsTr("Closing line")
                Layout.fillWidth: true
                visible: Session.isHead
                text: ReceiptChoices.closingLine
                placeholderText: qsTr("Thank you for shopping with us!")
                maximumLength: 200
                onEditingFinished: ReceiptChoices.setClosingLine(closing.text)
            }
            Label {
                objectName: "receiptClosingLineShown"
                visible: !Session.isHead
                textFormat: Text.PlainText
                text: ReceiptChoices.closingLine === "" ? qsTr("None") : ReceiptChoices.closingLine
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: Session.isHead ? qsTr("Printed under every receipt of this computer.")
                                     : qsTr("The head chooses the closing line.")
                wrapMode: Text.Wrap
                font.pixelSize: 13
                opacity: 0.7
                Layout.fillWidth: true
            }
        }
    }
}
