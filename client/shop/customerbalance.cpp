// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/customerbalance.h"

#include "client/kit/languagewatch.h"
#include "client/money/amountformat.h"

// Works out one customer's debt from the linked credit service each time it is read and keeps no
// copy, so a new list, another customer or a change of language only has to emit the shared
// `changed` signal.
CustomerBalance::CustomerBalance(QObject *parent) : QObject(parent)
{
    m_credit.follow(&CreditService::owedChanged, this, [this] { Q_EMIT changed(); }).onChange([this] {
        Q_EMIT changed();
    });
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &CustomerBalance::changed);
}

void CustomerBalance::setCredit(CreditService *credit)
{
    m_credit.set(credit);
}

void CustomerBalance::setCustomerId(int customerId)
{
    if (m_customerId == customerId)
        return;
    m_customerId = customerId;
    Q_EMIT changed();
}

double CustomerBalance::balance() const
{
    // Without a service, or with the initial id of -1, the balance is 0.
    return m_credit && m_customerId >= 0 ? m_credit->balanceOf(m_customerId) : 0.0;
}

QString CustomerBalance::text() const
{
    return owes() ? tr("Owes %1 BR").arg(formatAmount(balance())) : tr("Owes nothing");
}

void CustomerBalance::refresh()
{
    if (m_credit)
        m_credit->fetchOwed(true);
}
