// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Org

// "Admins": the organisation's other staff accounts. A head adds accounts and, on the
// rows they may act on, adds them to stores, takes them off, changes roles and deletes.
Page {
    id: page

    required property StaffController staff
    required property StoreController stores
    required property SessionController session
    property string location
    property string heading
    property string purpose

    objectName: "adminsPage"

    Component.onCompleted: page.staff.open()

    function askDelete(row, adminId) {
        confirmDelete.adminId = adminId
        confirmDelete.title = staffModel.deleteQuestion(row)
        confirmDelete.open()
    }

    StaffModel {
        id: staffModel
        staff: page.staff
        session: page.session
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 4

            Label {
                text: "Admins"
                font.pixelSize: 22
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "refreshAdmins"
                iconName: "refresh"
                label: "Refresh"
                onClicked: page.staff.refreshAdmins()
            }
            IconButton {
                objectName: "addAdmin"
                visible: staffModel.canAdd
                iconName: "add"
                label: "Add new admin"
                onClicked: addSheet.startAdd()
            }
        }
    }

    ListView {
        id: list
        objectName: "adminList"
        anchors.fill: parent
        model: staffModel
        spacing: 6
        topMargin: 6
        bottomMargin: 12
        boundsBehavior: Flickable.DragOverBounds
        // Pulling the list down past its top asks the server again.
        onDragEnded: if (verticalOvershoot < -64) page.staff.refreshAdmins()
        ScrollBar.vertical: ScrollBar {}

        delegate: SwipeDelegate {
            id: adminRow

            required property int index
            required property int adminId
            required property string title
            required property string detail
            required property string worksIn
            required property bool canAct

            objectName: "admin-" + adminRow.title
            width: ListView.view.width - 24
            x: 12
            swipe.enabled: adminRow.canAct
            Accessible.name: adminRow.title

            background: Rectangle {
                radius: 8
                color: page.Material.background
                border.width: adminRow.canAct ? 1 : 0
                border.color: Qt.alpha(page.Material.foreground, 0.3)
            }

            contentItem: ColumnLayout {
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    text: adminRow.title
                    font.pixelSize: 17
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                }
                Label {
                    textFormat: Text.PlainText
                    text: adminRow.detail
                    font.pixelSize: 13
                    opacity: 0.75
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    visible: adminRow.worksIn !== ""
                    textFormat: Text.PlainText
                    text: adminRow.worksIn
                    font.pixelSize: 13
                    opacity: 0.75
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            swipe.left: Row {
                height: adminRow.height

                BusySwipeAction {
                    objectName: "addToStore"
                    height: adminRow.height
                    text: "Add To\nStore"
                    fill: "#3F51B5"
                    Accessible.name: "Add " + adminRow.title + " to a store"
                    onClicked: {
                        adminRow.swipe.close()
                        storeSheet.start(adminRow.adminId, false)
                    }
                }
                BusySwipeAction {
                    objectName: "removeFromStore"
                    height: adminRow.height
                    text: "Remove\nFrom Store"
                    fill: "#795548"
                    Accessible.name: "Remove " + adminRow.title + " from a store"
                    onClicked: {
                        adminRow.swipe.close()
                        storeSheet.start(adminRow.adminId, true)
                    }
                }
            }
            swipe.right: Row {
                x: adminRow.width - width
                height: adminRow.height

                BusySwipeAction {
                    objectName: "changeRole"
                    height: adminRow.height
                    text: "Change Role"
                    fill: "#FF9800"
                    Accessible.name: "Change the role of " + adminRow.title
                    onClicked: {
                        adminRow.swipe.close()
                        roleSheet.start(adminRow.adminId)
                    }
                }
                BusySwipeAction {
                    objectName: "deleteAdmin"
                    height: adminRow.height
                    text: "Delete"
                    Accessible.name: "Delete " + adminRow.title
                    onClicked: {
                        adminRow.swipe.close()
                        page.askDelete(adminRow.index, adminRow.adminId)
                    }
                }
            }
        }
    }

    AdminFormSheet {
        id: addSheet
        staff: page.staff
        stores: page.stores
    }

    AdminStoreSheet {
        id: storeSheet
        staff: page.staff
        stores: page.stores
    }

    RoleSheet {
        id: roleSheet
        staff: page.staff
    }

    ConfirmDialog {
        id: confirmDelete

        property int adminId: -1

        objectName: "confirmDeleteAdmin"
        confirmColor: "#F44336"
        onAnswered: function (confirmed) {
            if (confirmed)
                page.staff.removeAdmin(confirmDelete.adminId)
        }
    }
}
