// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Org

// "Change admins's role": the current role, an arrow, and the other roles to choose
// from. `start(adminId)` opens it; nothing is sent until a role is chosen.
TitledSheet {
    id: sheet


    title: qsTr("Change admins's role")
    objectName: "changeRoleSheet"

    function start(adminId) {
        roleForm.start(adminId)
        open()
    }

    RoleForm {
        id: roleForm
        staff: Staff
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            textFormat: Text.PlainText
            text: roleForm.heading
            font.pixelSize: 24
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        Flow {
            spacing: 16
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20

            ColumnLayout {
                spacing: 2
                Label {
                    text: qsTr("From")
                    font.pixelSize: 13
                    opacity: 0.8
                }
                Label {
                    objectName: "currentRole"
                    textFormat: Text.PlainText
                    text: roleForm.fromText
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    topPadding: 10
                }
            }
            Icon {
                name: "arrow_forward"
                height: 56
            }
            FormChoiceField {
                objectName: "newRole"
                field: roleForm.role
                label: qsTr("Role")
                options: roleForm.options
                optionContext: "AdminRole"
            }
        }
        SubmitButton {
            objectName: "submitRole"
            form: roleForm
            text: qsTr("Change")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
