// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/credit/deletepaymentform.h"

#include "client/kit/fieldvalidator.h"

#include <QJsonValue>
#include <QPointer>

// Collects the reason for deleting one payment and sends the deletion through the credit service.
// start() has to come first: it stores the customer, the payment and whether a reason is needed,
// and the field's check reads that last flag each time it runs. checkForm() demands the service
// and the payment id that send() dereferences.
DeletePaymentForm::DeletePaymentForm(QObject *parent)
    : Form(parent), m_reason(
                        [this](const QString &text) -> std::optional<QString> {
                            if (!m_reasonRequired)
                                return std::nullopt;
                            return FieldValidator::required(tr("required")).check(text);
                        },
                        this)
{
    m_credit.onChange([this] { Q_EMIT servicesChanged(); });
    addField(m_reason);
}

void DeletePaymentForm::setCredit(CreditService *credit)
{
    m_credit.set(credit);
}

void DeletePaymentForm::start(qint64 customerId, qint64 paymentId, bool reasonRequired)
{
    m_customerId = customerId;
    m_paymentId = paymentId;
    m_reasonRequired = reasonRequired;
    Form::reset();
    Q_EMIT startedChanged();
    // Announced again after the reset because the new m_reasonRequired can change whether an empty
    // reason is valid.
    Q_EMIT validChanged();
}

bool DeletePaymentForm::checkForm()
{
    return m_credit.get() != nullptr && m_customerId >= 0 && m_paymentId.has_value();
}

QCoro::Task<bool> DeletePaymentForm::send()
{
    QPointer<CreditService> credit = m_credit.get();
    const QJsonValue reason = m_reason.edited() ? QJsonValue(m_reason.text()) : QJsonValue(QJsonValue::Null);
    auto deleted = credit->deletePayment(m_customerId, *m_paymentId, reason);
    co_return co_await deleted;
}
