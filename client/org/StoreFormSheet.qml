// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Shell
import Ovra.Org

// "Add New Shop" (no store) and "Edit" (a store id): name, type and address. The
// sheet closes once the server has taken the store; otherwise it keeps what was typed.
TitledSheet {
    id: sheet

    required property StoreController stores
    property string buttonText: "ADD"
    // The store being edited, -1 when adding.
    property int store: -1
    property string presetName
    property string presetAddress
    property string presetType
    property bool addressEdited: false

    objectName: sheet.store < 0 ? "addStoreSheet" : "editStoreSheet"

    onAboutToShow: {
        sheet.addressEdited = sheet.store >= 0
        fields.active = false
        fields.active = true
    }

    Loader {
        id: fields
        width: parent.width
        active: false
        sourceComponent: ColumnLayout {
            spacing: 12

            FormState {
                id: form
            }

            FormTextField {
                form: form
                key: "name"
                label: "Shop Name"
                initialValue: sheet.presetName
                validators: [Validate.required("required")]
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 8
            }
            FormChoiceField {
                form: form
                key: "type"
                label: "Store Type"
                options: ["Shop", "Storage"]
                initialValue: sheet.presetType
                Layout.leftMargin: 20
            }
            FormTextField {
                form: form
                key: "address"
                label: "Address"
                initialValue: sheet.presetAddress
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                onEdited: sheet.addressEdited = true
            }
            SubmitButton {
                objectName: "submitStore"
                form: form
                label: sheet.buttonText
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 20
                handler: function () {
                    const values = form.values
                    const address = sheet.addressEdited ? values.address : undefined
                    const task = sheet.store < 0
                            ? sheet.stores.add(values.name, address, values.type)
                            : sheet.stores.edit(sheet.store, values.name, address, values.type)
                    return new Promise(function (resolve) {
                        task.then(function (done) {
                            if (done)
                                sheet.close()
                            resolve()
                        })
                    })
                }
            }
        }
    }
}
