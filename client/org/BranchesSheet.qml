// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session
import Ovra.Org
import Ovra.Shop

// "Branches": the organisation's stores by type, the chosen one highlighted. Tapping
// another store chooses it; a storage also opens the stock page (through openStock).
TitledSheet {
    id: sheet

    signal openStock()

    title: qsTr("Branches")
    objectName: "branchesSheet"

    onAboutToShow: Stores.refreshStores(false)

    function tapRow(row) {
        const outcome = branches.tap(row)
        if (outcome === BranchesModel.Nothing)
            return
        sheet.close()
        if (outcome === BranchesModel.CloseAndOpenStock)
            sheet.openStock()
    }

    actions: [
        IconButton {
            objectName: "refreshStores"
            iconName: "refresh"
            label: qsTr("Refresh")
            onClicked: Stores.refreshStores(false)
        },
        IconButton {
            objectName: "allStores"
            visible: branches.showAllStores
            iconName: "apps"
            label: qsTr("All stores")
            onClicked: {
                Stores.chooseAll()
                sheet.close()
            }
        },
        IconButton {
            objectName: "addStore"
            visible: branches.canManage
            iconName: "add"
            label: qsTr("Add New Shop")
            onClicked: addSheet.startAdd()
        }
    ]

    BranchesModel {
        id: branches
        stores: Stores
        session: Session
    }

    Column {
        width: parent.width
        bottomPadding: 12

        Label {
            objectName: "noStores"
            width: parent.width
            visible: branches.empty
            textFormat: Text.PlainText
            text: branches.emptyText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            topPadding: 24
            bottomPadding: 24
        }

        Flickable {
            objectName: "storeList"
            visible: !branches.empty
            contentHeight: rows.implicitHeight
            interactive: contentHeight > height
            clip: true
            width: parent.width
            height: Math.min(rows.implicitHeight, sheet.windowHeight * 0.6)

            Column {
                id: rows
                width: parent.width

                Repeater {
                    model: branches
                    // Each row is a heading or a store, built by an instantiator: unlike a
                    // loader, it makes a component bound to this file.
                    delegate: Item {
                        id: rowSlot

                        required property int index
                        required property bool heading
                        required property string title
                        required property string subtitle
                        required property string address
                        required property string typeLabel
                        required property int storeId
                        required property bool chosen

                        width: rows.width
                        implicitHeight: childrenRect.height

                        Instantiator {
                            model: rowSlot.heading ? 1 : 0
                            delegate: Label {
                                parent: rowSlot
                                width: rowSlot.width
                                textFormat: Text.PlainText
                                text: rowSlot.title
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                opacity: 0.7
                                leftPadding: 20
                                topPadding: 12
                                bottomPadding: 4
                            }
                        }

                        Instantiator {
                            model: rowSlot.heading ? 0 : 1
                            delegate: SwipeDelegate {
                                id: row
                                parent: rowSlot
                                width: rowSlot.width
                                objectName: "store-" + rowSlot.title
                                text: rowSlot.title
                                highlighted: rowSlot.chosen
                                swipe.enabled: branches.canManage
                                leftPadding: 20

                                background: Rectangle {
                                    color: rowSlot.chosen ? Qt.alpha(sheet.Material.primary, 0.16) : sheet.Material.dialogColor
                                }

                                contentItem: RowLayout {
                                    spacing: 12
                                    ColumnLayout {
                                        spacing: 2
                                        Layout.fillWidth: true
                                        ElidedLabel {
                                            textFormat: Text.PlainText
                                            text: rowSlot.title
                                            font.pixelSize: 16
                                            color: rowSlot.chosen ? sheet.Material.primary : sheet.Material.foreground
                                            elide: Text.ElideRight
                                            Layout.fillWidth: true
                                        }
                                        Label {
                                            textFormat: Text.PlainText
                                            text: rowSlot.subtitle
                                            font.pixelSize: 13
                                            opacity: 0.7
                                            elide: Text.ElideRight
                                            Layout.fillWidth: true
                                        }
                                    }
                                    Icon {
                                        visible: rowSlot.chosen
                                        name: "check"
                                        color: sheet.Material.primary
                                    }
                                }

                                // The swipe's action, also behind the "more" button, a right click,
                                // the menu key and Shift+F10.
                                rightPadding: more.visible ? more.width : 16
                                RowMenuButton {
                                    id: more
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    subject: rowSlot.title
                                    actions: branches.canManage ? [editAction] : []
                                    opacity: row.swipe.position === 0 ? 1 : 0
                                    // Out of the way of the swiped pane's actions, which lie under it.
                                    enabled: row.swipe.position === 0
                                }

                                Action {
                                    id: editAction
                                    text: qsTr("Edit")
                                    onTriggered: editSheet.startEdit(rowSlot.storeId)
                                }
                                TapHandler {
                                    acceptedButtons: Qt.RightButton
                                    onTapped: function (point) { more.openAt(row, point.position.x, point.position.y) }
                                }
                                Keys.onPressed: function (event) { more.handleKey(event, row) }

                                swipe.right: Row {
                                    anchors.right: parent.right
                                    height: row.height

                                    BusySwipeAction {
                                        text: qsTr("Edit")
                                        fill: "#FF9800"
                                        Accessible.name: qsTr("Edit %1").arg(rowSlot.title)
                                        height: row.height
                                        onClicked: {
                                            row.swipe.close()
                                            editSheet.startEdit(rowSlot.storeId)
                                        }
                                    }
                                }

                                onClicked: sheet.tapRow(rowSlot.index)
                            }
                        }
                    }
                }
            }
        }
    }

    StoreFormSheet {
        id: addSheet
        title: qsTr("Add New Shop")
        buttonText: qsTr("ADD")
        onClosed: Stores.refreshStores(true)
    }

    StoreFormSheet {
        id: editSheet
        title: qsTr("Edit")
        buttonText: qsTr("SAVE")
    }
}
