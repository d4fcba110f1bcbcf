// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Sales
import Ovra.Session
import Ovra.Storage

// The sale form at the bottom of a day's dashboard, made to be worked like a till from
// the keyboard alone: type the start of a name (Up and Down move through the proposals),
// Enter, the quantity, Enter, the price, Enter records; the Name field then takes the
// focus again for the next sale. A barcode scanned (or typed) and Enter selects its item at
// once, with the quantity 1 and the last price; the same code again adds one.
ColumnLayout {
    id: panel

    // The stock's sheets over the selected item (add stock, edit item, details), lent by the shell.
    required property Component itemSheets
    required property var saleDay
    readonly property alias form: entry
    readonly property var stockSheets: stockSheetsSlot.sheets

    // After each sale that went to the server.
    signal recorded()

    objectName: "saleForm"
    spacing: 6

    function focusName() {
        nameField.input.forceActiveFocus()
    }

    // A key about to reach one of the input row's fields; a code scanned into it (a scanner
    // types the whole code and Enter within milliseconds) selects its item. After a scan the
    // quantity is ready to be typed over, and the next scan lands there too.
    function takeKey(event, burst, field) {
        const entered = entry.takeKey(burst, field.field, event.key, event.text, event.isAutoRepeat)
        if (entered === SaleFormModel.Pass)
            return
        event.accepted = true
        const next = entered === SaleFormModel.Scanned ? quantityField : field
        next.input.forceActiveFocus()
        next.selectAll()
    }

    Component.onCompleted: {
        entry.open()
        // A till: the Name field is ready for the first sale as soon as the page shows.
        focusLater.start()
    }

    Timer {
        id: focusLater
        interval: 0
        onTriggered: panel.focusName()
    }
    Component.onDestruction: entry.close()

    Label {
        objectName: "notToday"
        visible: entry.notToday
        text: qsTr("NB: Not Today")
        font.bold: true
        font.pixelSize: 12
        padding: 4
        background: Rectangle {
            color: "transparent"
            border.color: panel.Material.hintTextColor
            radius: 4
        }
    }

    ListView {
        id: proposals
        objectName: "saleSuggestions"
        visible: entry.suggestions.count > 0
        orientation: ListView.Horizontal
        spacing: 7
        clip: true
        model: entry.suggestions
        currentIndex: entry.suggestions.selectedIndex
        Layout.fillWidth: true
        Layout.preferredHeight: 40
        delegate: ItemDelegate {
            id: chip
            required property int index
            required property string name
            required property bool selected
            height: 40
            width: Math.min(implicitWidth, 180)
            focusPolicy: Qt.NoFocus
            text: chip.name
            Accessible.name: chip.name
            onClicked: entry.pick(chip.index)
            background: Rectangle {
                radius: 8
                color: chip.selected ? panel.Material.primary : panel.Material.dialogColor
            }
            contentItem: Label {
                textFormat: Text.PlainText
                text: chip.name
                elide: Text.ElideRight
                color: chip.selected ? "white" : panel.Material.foreground
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    SaleStockStrip {
        visible: entry.hasSelection
        chips: entry.chips
        Layout.fillWidth: true
        onAddStock: panel.stockSheets.addStock(entry.selectedItemId, entry.selectedStoreId, entry.addStockTitle)
        onEditItem: panel.stockSheets.editItem(entry.selectedItem, entry.editItemTitle)
        onShowDetails: panel.stockSheets.showDetails(entry.selectedItemId)
    }

    Label {
        objectName: "saleStoreName"
        visible: entry.storeLine === SaleFormModel.Chosen
        textFormat: Text.PlainText
        text: entry.chosenStoreName
        padding: 6
        Layout.fillWidth: true
        background: Rectangle {
            color: panel.Material.dialogColor
            radius: 6
        }
    }
    ComboBox {
        id: storePicker
        objectName: "saleStorePicker"
        visible: entry.storeLine === SaleFormModel.Pick
        model: entry.storeNames
        currentIndex: entry.pickedStoreIndex
        displayText: currentIndex < 0 ? qsTr("Select Store") : currentText
        Layout.fillWidth: true
        Accessible.name: qsTr("Select Store")
        onActivated: function (index) { entry.chooseSaleStore(index) }
        delegate: MenuItem {
            id: storeEntry
            required property int index
            required property string modelData
            text: storeEntry.modelData
            width: ListView.view.width
            highlighted: storePicker.highlightedIndex === storeEntry.index
            contentItem: Label {
                textFormat: Text.PlainText
                text: storeEntry.modelData
                color: storePicker.currentIndex === storeEntry.index ? storePicker.Material.accent
                                                                     : storePicker.Material.foreground
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    RowLayout {
        spacing: 6
        Layout.fillWidth: true

        FormTextField {
            id: nameField
            objectName: "saleName"
            field: entry.name
            label: qsTr("Name")
            catchKeys: true
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            Keys.onUpPressed: entry.moveSelection(-1)
            Keys.onDownPressed: entry.moveSelection(1)
            onKeyPressed: function (event) { panel.takeKey(event, nameBurst, nameField) }
        }
        FormNumberField {
            id: quantityField
            objectName: "saleQuantity"
            field: entry.quantity
            label: qsTr("Quantity")
            catchKeys: true
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            onKeyPressed: function (event) { panel.takeKey(event, quantityBurst, quantityField) }
        }
        FormNumberField {
            id: priceField
            objectName: "salePrice"
            field: entry.price
            label: qsTr("Price")
            catchKeys: true
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            onAccepted: entry.submit()
            onKeyPressed: function (event) { panel.takeKey(event, priceBurst, priceField) }
        }
        SubmitButton {
            objectName: "saleCart"
            form: entry
            enabled: entry.canAdd && !entry.busy
            text: "shopping_cart"
            font.family: "Material Icons"
            font.pixelSize: 24
            Layout.preferredWidth: 60
            Accessible.name: qsTr("Record Sale")
        }
        IconButton {
            objectName: "saleNoteToggle"
            iconName: entry.noteOpen ? "close" : "edit"
            label: entry.noteOpen ? qsTr("Close Note") : qsTr("Add Note")
            Layout.preferredWidth: 60
            onClicked: entry.toggleNote()
        }
        Switch {
            id: creditSwitch
            objectName: "saleCreditSwitch"
            checked: entry.onCredit
            Accessible.name: qsTr("On credit")
            ToolTip.text: qsTr("On credit")
            ToolTip.visible: hovered || visualFocus
            ToolTip.delay: 600
            onToggled: entry.toggleCredit()
        }
    }

    // A sale on credit: to whom, and what they pay now; the rest is what they owe.
    RowLayout {
        objectName: "saleCreditRow"
        visible: entry.onCredit
        spacing: 8
        Layout.fillWidth: true

        Button {
            objectName: "saleCustomer"
            flat: true
            Accessible.name: entry.hasCustomer ? qsTr("%1, change the customer").arg(entry.creditLine) : qsTr("Choose the customer")
            onClicked: customerPicker.start()
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            contentItem: RowLayout {
                spacing: 6
                Icon {
                    name: "person_search"
                    size: 20
                }
                ElidedLabel {
                    text: entry.creditLine
                    font.bold: entry.hasCustomer
                    Layout.fillWidth: true
                }
            }
        }
        FormNumberField {
            id: paidField
            objectName: "salePaid"
            field: entry.paid
            label: qsTr("Paid now")
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            onAccepted: entry.submit()
        }
    }
    ElidedLabel {
        objectName: "saleCreditOwed"
        visible: entry.onCredit && text !== ""
        text: entry.creditOwedText
        font.pixelSize: 12
        opacity: 0.8
        Layout.fillWidth: true
    }

    FormTextField {
        id: noteField
        objectName: "saleNote"
        visible: entry.noteOpen
        field: entry.note
        label: qsTr("Add Note")
        minLines: 2
        maxLines: 4
        Layout.fillWidth: true
    }

    // Built here rather than by a loader, which Qt 6.4 refuses for a component bound to
    // the file that hands it in; the sheets sit in a hidden slot, as their popups need a window.
    Item {
        id: stockSheetsSlot
        property Item sheets: null
        visible: false
        Component.onCompleted: sheets = panel.itemSheets.createObject(stockSheetsSlot)
    }
    Connections {
        target: panel.stockSheets
        function onStockSheetClosed() { entry.refreshStock() }
    }

    ScanBurst { id: nameBurst }
    ScanBurst { id: quantityBurst }
    ScanBurst { id: priceBurst }

    // Last, so the views that show its models go before it.
    SaleFormModel {
        id: entry
        sales: Sales
        queue: BulkSales
        inventory: Inventory
        stores: Stores
        settings: Settings
        session: Session
        clock: Clock
        notices: Notices
        credit: Credit
        saleDay: panel.saleDay
        onRecordedOnline: panel.recorded()
        onCleared: panel.focusName()
        onNoteOpened: noteField.input.forceActiveFocus()
        onZeroPriceAsked: zeroPriceDialog.open()
        onCustomerPickerAsked: customerPicker.start()
    }

    CustomerPickerSheet {
        id: customerPicker
        onChosen: function (customerId, name, phonenumber) {
            entry.chooseCustomer(customerId, name, phonenumber)
            paidField.input.forceActiveFocus()
        }
        onClosed: if (!entry.hasCustomer) entry.onCredit = false
    }

    ConfirmDialog {
        id: zeroPriceDialog
        objectName: "zeroPriceDialog"
        title: entry.zeroPriceQuestion
        onAnswered: function (confirmed) { entry.answerZeroPrice(confirmed) }
    }
}
