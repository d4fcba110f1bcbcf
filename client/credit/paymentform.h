// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/shop/creditservice.h"
#include "client/shop/storecontroller.h"

#include <QtQml/qqmlregistration.h>

/// "Record payment": the amount a customer pays against what they owe, and a note. The amount
/// must be a number above 0; whether it is more than the customer owes is the server's to say,
/// since only it knows the balance of this moment. The payment is taken in the chosen store,
/// or the only one, and in none when all stores are chosen (the server asks an employee for one).
class PaymentForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CreditService *credit READ credit WRITE setCredit NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY servicesChanged)
    Q_PROPERTY(FormField *amount READ amount CONSTANT)
    Q_PROPERTY(FormField *note READ note CONSTANT)
    /// "Meron owes 1,250 BR".
    Q_PROPERTY(QString owedText READ owedText NOTIFY startedChanged)

public:
    explicit PaymentForm(QObject *parent = nullptr);

    CreditService *credit() const { return m_credit; }
    void setCredit(CreditService *credit);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);
    FormField *amount() { return &m_amount; }
    FormField *note() { return &m_note; }
    QString owedText() const;

    /// Opens the form afresh for this customer, naming what they owe.
    Q_INVOKABLE void start(qint64 customerId, const QString &name, const QString &balanceText);
    /// Words what the customer owes afresh in the interface language of now.
    void retranslate() { Q_EMIT startedChanged(); }

    static std::optional<QString> amountCheck(const QString &text);

Q_SIGNALS:
    void servicesChanged();
    void startedChanged();

protected:
    bool checkForm() override { return m_credit.get() != nullptr && m_customerId >= 0; }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<CreditService> m_credit;
    ServiceLink<StoreController> m_stores;
    qint64 m_customerId = -1;
    QString m_name;
    QString m_balanceText;
    FormField m_amount;
    FormField m_note;
};
