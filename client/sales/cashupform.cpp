// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/cashupform.h"

#include "client/kit/fieldvalidator.h"
#include "client/kit/followtexts.h"
#include "client/kit/numberfield.h"
#include "client/money/amountformat.h"
#include "client/sales/cashupmodel.h"

#include <QJsonValue>
#include <QPointer>

using namespace Qt::StringLiterals;

// Takes a counted cash amount and sends it either as a new cash-up or as a correction of a
// recorded one. m_cashupId decides which: startRecord() clears it, startCorrection() sets it, and
// the check of the reason, checkForm() and send() branch on it. One of the two must be called
// first, as checkForm() otherwise refuses the form. The difference is not stored but worked out
// from the typed text whenever it is read, with differenceChanged announcing new text, a new start
// or a new language.
CashUpForm::CashUpForm(QObject *parent)
    : Form(parent), m_counted({FieldValidator::required(), FieldValidator::number()}, this),
      m_note(
          [](const QString &text) -> std::optional<QString> {
              if (text.size() > 1000)
                  return tr("At most 1000 characters");
              return std::nullopt;
          },
          this),
      m_reason(
          [this](const QString &text) -> std::optional<QString> {
              if (!m_cashupId)
                  return std::nullopt;
              if (text.trimmed().isEmpty())
                  return tr("Give a reason for the correction.");
              if (text.size() > 500)
                  return tr("At most 500 characters");
              return std::nullopt;
          },
          this)
{
    addField(m_counted);
    addField(m_note);
    addField(m_reason);
    m_sales.onChange([this] { Q_EMIT salesServiceChanged(); });
    connect(&m_counted, &FormField::textChanged, this, &CashUpForm::differenceChanged);
    followTexts(this, &CashUpForm::differenceChanged);
}

void CashUpForm::startRecord(qint64 storeId, qint64 adminId, const QString &day, double expected)
{
    m_storeId = storeId;
    m_adminId = adminId;
    // Text that is not an ISO date gives an invalid QDate, which checkForm() then refuses.
    m_day = QDate::fromString(day, Qt::ISODate);
    m_expected = expected;
    m_cashupId.reset();
    Form::reset();
    Q_EMIT startedChanged();
    Q_EMIT differenceChanged();
}

void CashUpForm::startCorrection(qint64 cashupId, double expected, double counted, const QString &note)
{
    m_cashupId = cashupId;
    m_expected = expected;
    // Has to come before the count and note are filled in, or it would clear them again.
    Form::reset();
    // As it would be typed: no grouping, no trailing zeros (amounts have at most four decimals).
    m_counted.reset(QString::number(counted, 'g', 15));
    m_note.reset(note);
    Q_EMIT startedChanged();
    Q_EMIT differenceChanged();
}

QString CashUpForm::expectedText() const
{
    return formatAmount(m_expected);
}

std::optional<double> CashUpForm::countedValue() const
{
    // Empty or unreadable text gives no value instead of 0, which would show the whole expected
    // amount as a difference while nothing has been counted.
    const std::optional<Number> counted = NumberField::parse(m_counted.text());
    if (!counted)
        return std::nullopt;
    return counted->toDouble();
}

QString CashUpForm::differenceWord() const
{
    const std::optional<double> counted = countedValue();
    // Counted minus expected: 950 in the drawer against 1000 gives -50, so a negative value means
    // cash is missing.
    return counted ? CashUpModel::differenceWord(*counted - m_expected) : QString();
}

int CashUpForm::differenceSign() const
{
    const std::optional<double> counted = countedValue();
    return counted ? CashUpModel::differenceSign(*counted - m_expected) : 0;
}

bool CashUpForm::checkForm()
{
    if (!m_sales)
        return false;
    // A correction needs only its id. A new cash-up needs a store, a seller and a day, and both
    // ids start at -1 to show that they are not set.
    return m_cashupId || (m_storeId >= 0 && m_adminId >= 0 && m_day.isValid());
}

QCoro::Task<bool> CashUpForm::send()
{
    QPointer<SalesService> sales = m_sales.get();
    const Number counted = NumberField::parse(m_counted.text()).value_or(Number());
    const QString noteText = m_note.text().trimmed();
    // A note of nothing but spaces is sent as null, not as an empty string.
    const QJsonValue note = noteText.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(noteText);
    // A correction names the cash-up by its id alone, so store, seller and day are left out; the
    // reason goes only with this call.
    if (m_cashupId) {
        auto corrected = sales->correctCashUp(*m_cashupId, counted, note, m_reason.text().trimmed());
        co_return co_await corrected;
    }
    auto recorded = sales->recordCashUp(m_storeId, m_adminId, m_day, counted, note);
    co_return co_await recorded;
}
