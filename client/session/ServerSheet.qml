// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Session

// Chooses the server this computer talks to: an address typed, or one of the servers found on
// the local network. The form checks that an Ovra server answers there before the switch; the
// sheet closes once the client uses it.
TitledSheet {
    id: sheet

    // What signing out would lose, told by the page that opens the sheet while signed in.
    property string lossText

    objectName: "serverSheet"
    title: qsTr("Server")
    maxHeightRatio: 0.9

    onAboutToShow: {
        form.reset()
        form.address.reset(Servers.address)
        Servers.startSearching()
    }
    onClosed: Servers.stopSearching()

    ServerForm {
        id: form
        servers: Servers
        lossText: sheet.lossText
        onSwitched: sheet.close()
        onSignOutNeeded: confirmSignOut.createObject(sheet.Overlay.overlay)
    }

    // Made on the overlay: a dialog declared inside the sheet would be measured as its content.
    Component {
        id: confirmSignOut
        ConfirmDialog {
            id: dialog
            objectName: "confirmServerChange"
            Component.onCompleted: dialog.open()
            onClosed: dialog.destroy()
            title: qsTr("Change the server?")
            message: form.signOutQuestion
            confirmColor: "#F44336"
            onAnswered: function (confirmed) {
                if (!confirmed)
                    return
                form.signOutConfirmed = true
                form.submit()
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        Label {
            text: qsTr("The Ovra server of your business, on this computer, the shop's network or the internet.")
            wrapMode: Text.WordWrap
            opacity: 0.7
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "serverAddress"
            field: form.address
            label: qsTr("Server address")
            hint: qsTr("eg. shop-pc, 192.168.1.20:3000 or https://shop.example.com")
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            onAccepted: form.submit()
        }
        CheckBox {
            objectName: "allowUnencrypted"
            visible: form.needsConsent
            text: qsTr("Allow an unencrypted connection")
            checked: form.unencryptedAllowed
            onToggled: form.unencryptedAllowed = checked
            Accessible.name: text
            Layout.leftMargin: 12
            Layout.rightMargin: 20
        }
        Label {
            visible: form.needsConsent
            text: qsTr("Without https, your password and your business's figures cross the internet readable by anyone on the way.")
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: Material.color(Material.Red, Material.theme === Material.Dark ? Material.Shade200 : Material.Shade800)
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        Label {
            text: qsTr("Servers on this network")
            font.pixelSize: 13
            font.bold: true
            Layout.leftMargin: 20
            Layout.topMargin: 6
        }
        Label {
            objectName: "searchNote"
            visible: text.length > 0
            text: Servers.searchNote
            textFormat: Text.PlainText
            opacity: 0.7
            Layout.leftMargin: 20
        }
        // A Column of its own: the list is reset whenever the search starts or stops, and a layout
        // must not keep the delegates a reset removes.
        Column {
            Layout.fillWidth: true
            Repeater {
                model: Servers.found
                delegate: ItemDelegate {
                    id: found

                    required property int index
                    required property string name
                    required property string address
                    required property string detail

                    objectName: "foundServer"
                    width: parent ? parent.width : 0
                    Accessible.name: found.name + ", " + found.address + ", " + found.detail // own text joining theirs
                    onClicked: form.pick(found.index)

                    contentItem: ColumnLayout {
                        spacing: 2
                        Label {
                            text: found.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                        }
                        Label {
                            text: found.address + "  •  " + found.detail
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            opacity: 0.7
                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                        }
                    }
                }
            }
        }
        SubmitButton {
            objectName: "useServerButton"
            form: form
            text: qsTr("Use this server")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 6
            Layout.bottomMargin: 20
        }
    }
}
