// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Shell

ApplicationWindow {
    id: window

    required property NoticeCenter notices
    readonly property alias sheet: sheet
    readonly property bool noticeSettled: overlay.settled
    readonly property bool settled: sheet.settled

    height: 720
    visible: true

    Label {
        anchors.centerIn: parent
        text: "Customers"
        font.pixelSize: 28
    }

    FormState {
        id: form
    }

    TitledSheet {
        id: sheet
        objectName: "sheet"
        title: "Add Customer"
        actions: [
            ToolButton {
                text: "\u21BB"
                font.pixelSize: 18
            }
        ]

        ColumnLayout {
            width: parent.width
            spacing: 12

            Item { implicitHeight: 4 }
            FormTextField {
                form: form
                key: "name"
                label: "Full name"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            FormTextField {
                form: form
                key: "phone"
                label: "Phone number"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            SubmitButton {
                form: form
                label: "Save"
                handler: function () {}
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            Item { implicitHeight: 12 }
        }
    }

    NoticeOverlay {
        id: overlay
        notices: window.notices
    }

    Component.onCompleted: sheet.open()
}
