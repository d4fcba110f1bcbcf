// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/credit/paymentform.h"

#include "client/kit/languagewatch.h"

#include "client/kit/numberfield.h"

#include <QPointer>

// Takes an amount and a note for a customer's payment and records it through the credit service.
// start() names the customer and empties the fields before each use; amountCheck() then judges the
// amount, and send() reads the same text again to pass it on. The store controller is optional and
// only adds the store the payment belongs to.
PaymentForm::PaymentForm(QObject *parent)
    : Form(parent), m_amount(amountCheck, this), m_note(QList<FieldValidator>{}, this)
{
    // A new interface language words every line of this again.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &PaymentForm::retranslate);
    m_credit.onChange([this] { Q_EMIT servicesChanged(); });
    m_stores.onChange([this] { Q_EMIT servicesChanged(); });
    addField(m_amount);
    addField(m_note);
}

void PaymentForm::setCredit(CreditService *credit)
{
    m_credit.set(credit);
}

void PaymentForm::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

std::optional<QString> PaymentForm::amountCheck(const QString &text)
{
    const std::optional<Number> value = NumberField::parse(text.trimmed());
    if (!value)
        return tr("Enter the amount paid");
    // Zero and negative amounts are numbers and pass the first test, so they are refused here with
    // a message of their own.
    if (value->toDouble() <= 0)
        return tr("The amount must be more than 0");
    return std::nullopt;
}

void PaymentForm::start(qint64 customerId, const QString &name, const QString &balanceText)
{
    m_customerId = customerId;
    m_name = name;
    m_balanceText = balanceText;
    Form::reset();
    Q_EMIT startedChanged();
}

QString PaymentForm::owedText() const
{
    // Empty until start() has given a customer, as the id begins below 0.
    return m_customerId < 0 ? QString() : tr("%1 owes %2").arg(m_name, m_balanceText);
}

QCoro::Task<bool> PaymentForm::send()
{
    QPointer<CreditService> credit = m_credit.get();
    std::optional<qint64> storeId;
    if (m_stores) {
        // A single store wins over a chosen one; with neither, or with no controller, the payment
        // goes out without a store.
        if (const std::optional<Store> single = m_stores->singleStore())
            storeId = single->id;
        else if (const std::optional<Store> chosen = m_stores->chosenStore())
            storeId = chosen->id;
    }
    // Parsed without a test for failure, so this relies on amountCheck() having accepted the text.
    // Both trim and parse it alike and must stay in step.
    const double amount = NumberField::parse(m_amount.text().trimmed())->toDouble();
    auto sent = credit->recordPayment(m_customerId, amount, m_note.text().trimmed(), storeId);
    co_return co_await sent;
}
