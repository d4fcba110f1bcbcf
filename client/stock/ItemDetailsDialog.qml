// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit

import Ovra.Shop
import Ovra.Session
import Ovra.Stock

// The item details in a dialog 90 % of the window high. `openFor(itemId)` builds a
// fresh details page for that item each time, so each opening loads anew.
Popup {
    id: dialog

    property int itemId: -1
    // The card of a sale in the "Sales" tab, made with the sale as `sale`; plain rows without it.
    property Component saleCard: null
    readonly property ItemDetailsPage page: pageLoader.object as ItemDetailsPage
    // The opening being shown: a new one for each `openFor`, none while closed.
    property var opening: []

    objectName: "itemDetailsDialog"
    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: parent ? Math.min(parent.width - 24, 720) : 400
    height: parent ? parent.height * 0.9 : 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    function openFor(itemId) {
        dialog.itemId = itemId
        dialog.opening = [itemId]
        dialog.open()
    }

    onClosed: dialog.opening = []

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    background: Rectangle {
        color: dialog.Material.dialogColor
        radius: 12
    }

    // An instantiator, unlike a loader, makes a page bound to this file.
    Instantiator {
        id: pageLoader
        model: dialog.opening
        delegate: ItemDetailsPage {
            parent: pageColumn
            Layout.fillWidth: true
            Layout.fillHeight: true
            itemId: dialog.itemId
            saleCard: dialog.saleCard
        }
    }

    ColumnLayout {
        id: pageColumn
        anchors.fill: parent
        spacing: 0

        IconButton {
            objectName: "closeItemDetails"
            iconName: "close"
            label: qsTr("Close")
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 4
            onClicked: dialog.close()
        }
    }
}
