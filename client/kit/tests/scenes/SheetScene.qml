// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Kit.Scenes

ApplicationWindow {
    id: window

    readonly property alias sheet: sheet
    readonly property bool noticeSettled: overlay.settled
    readonly property bool settled: sheet.settled
    // More fields than a short window can hold, to show the sheet scrolling.
    property int extraRows: 0

    height: 720
    visible: true

    Label {
        anchors.centerIn: parent
        text: "Customers"
        font.pixelSize: 28
    }

    SceneForm {
        id: form
    }

    TitledSheet {
        id: sheet
        objectName: "sheet"
        title: "Add Customer"
        actions: [
            IconButton {
                iconName: "refresh"
                label: "Refresh"
            }
        ]

        ColumnLayout {
            width: parent.width
            spacing: 12

            Item { implicitHeight: 4 }
            Repeater {
                model: window.extraRows
                delegate: FormTextField {
                    required property int index
                    field: form.email
                    label: "Line " + (index + 1)
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                }
            }
            FormTextField {
                field: form.name
                label: "Full name"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            FormTextField {
                field: form.note
                label: "Phone number"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            SubmitButton {
                form: form
                objectName: "sheetSubmit"
                text: "Save"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            Item { implicitHeight: 12 }
        }
    }

    NoticeOverlay {
        id: overlay
    }

    Component.onCompleted: sheet.open()
}
