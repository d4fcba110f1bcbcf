// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Credit

// "Delete payment": the payment in one line, the reason (a manager's is required), and the red
// "Delete". It closes once the server has taken the delete and stays open when it refused.
// Made for one payment and gone once closed, so a ledger read again meanwhile cannot pull its
// row from under it.
TitledSheet {
    id: sheet

    required property int customerId
    required property int paymentId
    required property string amountText
    required property string timeText
    required property bool reasonRequired

    objectName: "deletePaymentSheet"
    title: qsTr("Delete payment")

    Component.onCompleted: form.start(sheet.customerId, sheet.paymentId, sheet.reasonRequired)
    onOpened: reasonField.input.forceActiveFocus()

    DeletePaymentForm {
        id: form
        credit: Credit
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8

            Label {
                textFormat: Text.PlainText
                text: qsTr("Payment %1").arg(sheet.timeText)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                text: sheet.amountText
                font.weight: Font.DemiBold
            }
        }

        FormTextField {
            id: reasonField
            objectName: "deletePaymentReason"
            field: form.reason
            label: form.reasonRequired ? qsTr("Reason") : qsTr("Reason (optional)")
            minLines: 2
            maxLines: 4
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }

        SubmitButton {
            objectName: "confirmDeletePayment"
            form: form
            text: qsTr("Delete")
            Accessible.name: qsTr("Delete payment of %1").arg(sheet.amountText)
            Material.primary: "#F44336"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
