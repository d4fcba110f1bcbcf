// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org
import Ovra.Shop

// "Add admin to store" and "Remove admin from store": a store to add the account to, or
// to take it off, or a line saying there is none. `start(adminId, removing)` opens it.
TitledSheet {
    id: sheet

    title: storeForm.removing ? qsTr("Remove admin from store") : qsTr("Add admin to store")
    objectName: storeForm.removing ? "removeFromStoreSheet" : "addToStoreSheet"

    function start(adminId, removing) {
        storeForm.start(adminId, removing)
        open()
    }

    AdminStoreForm {
        id: storeForm
        staff: Staff
        stores: Stores
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            textFormat: Text.PlainText
            text: storeForm.heading
            font.pixelSize: 24
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        Label {
            objectName: "noCandidateStores"
            visible: !storeForm.hasCandidates
            textFormat: Text.PlainText
            text: storeForm.emptyText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.margins: 20
        }
        FormDropDown {
            objectName: "candidateStore"
            visible: storeForm.hasCandidates
            field: storeForm.store
            label: qsTr("Choose Store")
            entries: storeForm.candidates
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "submitAdminStore"
            visible: storeForm.hasCandidates
            form: storeForm
            text: storeForm.removing ? qsTr("Remove") : qsTr("Add")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
