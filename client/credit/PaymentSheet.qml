// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Ovra.Kit
import Ovra.Shop
import Ovra.Credit

// "Record payment": what the customer pays now and an optional note; Enter in either field
// records it. It closes once the server has taken the payment and otherwise keeps what was typed.
TitledSheet {
    id: sheet

    title: qsTr("Record payment")
    objectName: "paymentSheet"

    function start(customerId, name, balanceText) {
        payment.start(customerId, name, balanceText)
        open()
        amountField.input.forceActiveFocus()
    }

    PaymentForm {
        id: payment
        credit: Credit
        stores: Stores
        onSubmitted: sheet.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            objectName: "paymentOwed"
            textFormat: Text.PlainText
            text: payment.owedText
            wrapMode: Text.Wrap
            opacity: 0.8
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
        }
        FormNumberField {
            id: amountField
            objectName: "paymentAmount"
            field: payment.amount
            label: qsTr("Amount")
            onAccepted: payment.submit()
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FormTextField {
            objectName: "paymentNote"
            field: payment.note
            label: qsTr("Note (optional)")
            onAccepted: payment.submit()
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        SubmitButton {
            objectName: "paymentSubmit"
            form: payment
            text: qsTr("Record payment")
            Accessible.name: qsTr("Record payment")
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
        }
    }
}
