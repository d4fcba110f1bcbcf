// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Org
import Ovra.Shop

// "Admins": the organisation's other staff accounts. A head adds accounts and, on the
// rows they may act on, adds them to stores, takes them off, changes roles and deletes.
Page {
    id: page

    property string location
    property string heading
    property string purpose

    objectName: "adminsPage"

    Component.onCompleted: Staff.open()

    function askDelete(row, adminId) {
        confirmDelete.adminId = adminId
        confirmDelete.title = staffModel.deleteQuestion(row)
        confirmDelete.open()
    }

    StaffModel {
        id: staffModel
        staff: Staff
        session: Session
    }

    header: ToolBar {
        Material.background: page.Material.background
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 4

            Label {
                text: qsTr("Admins")
                font.pixelSize: 22
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "refreshAdmins"
                iconName: "refresh"
                label: qsTr("Refresh")
                onClicked: Staff.refreshAdmins()
            }
            IconButton {
                objectName: "addAdmin"
                visible: staffModel.canAdd
                iconName: "add"
                label: qsTr("Add new admin")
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
        onDragEnded: if (verticalOvershoot < -64) Staff.refreshAdmins()
        ScrollBar.vertical: ScrollBar {}

        ListStatusView {
            parent: list
            anchors.fill: parent
            status: staffModel.status
        }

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

            // The swipes' actions, also behind the "more" button, a right click, the menu key
            // and Shift+F10.
            rightPadding: more.visible ? more.width : 12
            Keys.onPressed: function (event) { more.handleKey(event, adminRow) }
            RowMenuButton {
                id: more
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                subject: adminRow.title
                actions: adminRow.canAct ? [addToStoreAction, removeFromStoreAction, roleAction, deleteAction] : []
                opacity: adminRow.swipe.position === 0 ? 1 : 0
                // Out of the way of the swiped pane's actions, which lie under it.
                enabled: adminRow.swipe.position === 0
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: function (point) { more.openAt(adminRow, point.position.x, point.position.y) }
            }
            Action {
                id: addToStoreAction
                text: qsTr("Add To Store")
                onTriggered: storeSheet.start(adminRow.adminId, false)
            }
            Action {
                id: removeFromStoreAction
                text: qsTr("Remove From Store")
                onTriggered: storeSheet.start(adminRow.adminId, true)
            }
            Action {
                id: roleAction
                text: qsTr("Change Role")
                onTriggered: roleSheet.start(adminRow.adminId)
            }
            Action {
                id: deleteAction
                text: qsTr("Delete")
                onTriggered: page.askDelete(adminRow.index, adminRow.adminId)
            }

            swipe.left: Row {
                height: adminRow.height

                BusySwipeAction {
                    objectName: "addToStore"
                    height: adminRow.height
                    text: qsTr("Add To\nStore")
                    fill: "#3F51B5"
                    Accessible.name: qsTr("Add %1 to a store").arg(adminRow.title)
                    onClicked: {
                        adminRow.swipe.close()
                        storeSheet.start(adminRow.adminId, false)
                    }
                }
                BusySwipeAction {
                    objectName: "removeFromStore"
                    height: adminRow.height
                    text: qsTr("Remove\nFrom Store")
                    fill: "#795548"
                    Accessible.name: qsTr("Remove %1 from a store").arg(adminRow.title)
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
                    text: qsTr("Change Role")
                    fill: "#FF9800"
                    Accessible.name: qsTr("Change the role of %1").arg(adminRow.title)
                    onClicked: {
                        adminRow.swipe.close()
                        roleSheet.start(adminRow.adminId)
                    }
                }
                BusySwipeAction {
                    objectName: "deleteAdmin"
                    height: adminRow.height
                    text: qsTr("Delete")
                    Accessible.name: qsTr("Delete %1").arg(adminRow.title)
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
    }

    AdminStoreSheet {
        id: storeSheet
    }

    RoleSheet {
        id: roleSheet
    }

    ConfirmDialog {
        id: confirmDelete

        property int adminId: -1

        objectName: "confirmDeleteAdmin"
        confirmColor: "#F44336"
        onAnswered: function (confirmed) {
            if (confirmed)
                Staff.removeAdmin(confirmDelete.adminId)
        }
    }
}
