// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Shop
import Ovra.Org

// "Customers": the address book with a search by name or phone number. The rows a
// member may act on can be called, updated and deleted; a head adds customers.
Page {
    id: page

    property string location
    property string heading
    property string purpose

    // The customer's ledger, which the credit pages show.
    signal openLedger(int customerId)

    objectName: "customersPage"

    Component.onCompleted: customerModel.open()

    CustomerListModel {
        id: customerModel
        customers: Customers
        session: Session
        search: searchField.text
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 4

            Label {
                text: qsTr("Customers")
                font.pixelSize: 22
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "refreshCustomers"
                iconName: "refresh"
                label: qsTr("Refresh")
                onClicked: Customers.refreshCustomers(false)
            }
            IconButton {
                objectName: "addCustomer"
                visible: customerModel.canAdd
                iconName: "add"
                label: qsTr("Add New Customer")
                onClicked: formSheet.startAdd()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4

        TextField {
            id: searchField
            objectName: "customerSearch"
            placeholderText: qsTr("Search")
            Accessible.name: qsTr("Search")
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
        }

        ListView {
            id: list
            objectName: "customerList"
            model: customerModel
            spacing: 6
            topMargin: 6
            bottomMargin: 12
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (verticalOvershoot < -64) Customers.refreshCustomers(false)
            ScrollBar.vertical: ScrollBar {}
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: SwipeDelegate {
                id: customerRow

                required property int index
                required property int customerId
                required property string name
                required property string phonenumber
                required property string note
                required property string address
                required property bool canAct

                objectName: "customer-" + customerRow.name
                width: ListView.view.width - 24
                x: 12
                swipe.enabled: customerRow.canAct
                Accessible.name: customerRow.name + ", " + customerRow.phonenumber

                background: Rectangle {
                    radius: 8
                    color: page.Material.background
                    border.width: customerRow.canAct ? 1 : 0
                    border.color: Qt.alpha(page.Material.foreground, 0.3)
                }

                contentItem: ColumnLayout {
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        text: customerRow.phonenumber
                        font.pixelSize: 13
                        opacity: 0.75
                        Layout.fillWidth: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: customerRow.name
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }

                onClicked: detailsSheet.show(customerRow.customerId, customerRow.name, customerRow.phonenumber,
                                             customerRow.note, customerRow.address)

                function call() {
                    customerModel.call(customerRow.index)
                }
                function update() {
                    formSheet.startEdit(customerRow.customerId, customerModel.updateTitle(customerRow.index))
                }
                function remove() {
                    confirmDelete.customerId = customerRow.customerId
                    confirmDelete.title = customerModel.deleteQuestion(customerRow.index)
                    confirmDelete.open()
                }

                // The swipes' actions, also behind the "more" button, a right click, the menu
                // key and Shift+F10.
                rightPadding: more.visible ? more.width : 12
                Keys.onPressed: function (event) { more.handleKey(event, customerRow) }
                RowMenuButton {
                    id: more
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    subject: customerRow.name
                    actions: customerRow.canAct ? [callAction, updateAction, deleteAction] : []
                    opacity: customerRow.swipe.position === 0 ? 1 : 0
                    // Out of the way of the swiped pane's actions, which lie under it.
                    enabled: customerRow.swipe.position === 0
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: function (point) { more.openAt(customerRow, point.position.x, point.position.y) }
                }
                Action {
                    id: callAction
                    text: qsTr("Call")
                    onTriggered: customerRow.call()
                }
                Action {
                    id: updateAction
                    text: qsTr("Update Info")
                    onTriggered: customerRow.update()
                }
                Action {
                    id: deleteAction
                    text: qsTr("Delete")
                    onTriggered: customerRow.remove()
                }

                swipe.left: Row {
                    height: customerRow.height

                    BusySwipeAction {
                        objectName: "callCustomer"
                        height: customerRow.height
                        text: qsTr("Call")
                        fill: "#4CAF50"
                        Accessible.name: qsTr("Call %1").arg(customerRow.name)
                        onClicked: {
                            customerRow.swipe.close()
                            customerRow.call()
                        }
                    }
                }
                swipe.right: Row {
                    x: customerRow.width - width
                    height: customerRow.height

                    BusySwipeAction {
                        objectName: "updateCustomer"
                        height: customerRow.height
                        text: qsTr("Update Info")
                        fill: "#FF9800"
                        Accessible.name: qsTr("Update %1").arg(customerRow.name)
                        onClicked: {
                            customerRow.swipe.close()
                            customerRow.update()
                        }
                    }
                    BusySwipeAction {
                        objectName: "deleteCustomer"
                        height: customerRow.height
                        text: qsTr("Delete")
                        Accessible.name: qsTr("Delete %1").arg(customerRow.name)
                        onClicked: {
                            customerRow.swipe.close()
                            customerRow.remove()
                        }
                    }
                }
            }
        }
    }

    CustomerFormSheet {
        id: formSheet
    }

    CustomerDetailsSheet {
        id: detailsSheet
        onOpenLedger: function (customerId) {
            detailsSheet.close()
            page.openLedger(customerId)
        }
    }

    ConfirmDialog {
        id: confirmDelete

        property int customerId: -1

        objectName: "confirmDeleteCustomer"
        confirmColor: "#F44336"
        onAnswered: function (confirmed) {
            if (confirmed)
                Customers.removeCustomer(confirmDelete.customerId)
        }
    }
}
