// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/shop/creditservice.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

/// "Delete payment": why a payment is taken back. A manager must give a reason; a head may leave
/// it empty. A reason never typed goes out as null, one typed and cleared as an empty text, as a
/// deleted sale's does.
class DeletePaymentForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CreditService *credit READ credit WRITE setCredit NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(FormField *reason READ reason CONSTANT)
    Q_PROPERTY(bool reasonRequired READ reasonRequired NOTIFY startedChanged)

public:
    explicit DeletePaymentForm(QObject *parent = nullptr);

    CreditService *credit() const { return m_credit; }
    void setCredit(CreditService *credit);
    FormField *reason() { return &m_reason; }
    bool reasonRequired() const { return m_reasonRequired; }

    /// An empty reason for the payment `paymentId` of the customer `customerId`.
    Q_INVOKABLE void start(qint64 customerId, qint64 paymentId, bool reasonRequired);

Q_SIGNALS:
    void servicesChanged();
    void startedChanged();

protected:
    bool checkForm() override;
    QCoro::Task<bool> send() override;

private:
    ServiceLink<CreditService> m_credit;
    qint64 m_customerId = -1;
    std::optional<qint64> m_paymentId;
    bool m_reasonRequired = true;
    FormField m_reason;
};
