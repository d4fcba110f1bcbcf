// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/expenseform.h"

#include "client/calendar/clock.h"
#include "client/calendar/geezdate.h"
#include "client/kit/numberfield.h"
#include "client/shop/storechoices.h"

namespace {
// The choices are the form's own words, shown in the interface language through the choice
// field's context; the field keeps the English word.
const QString Once = QString::fromLatin1(QT_TRANSLATE_NOOP("ExpenseForm", "once"));
const QString Recurring = QString::fromLatin1(QT_TRANSLATE_NOOP("ExpenseForm", "recurring"));

// Text that does not parse gives nothing rather than 0, so the check can tell a bad amount from a
// typed zero.
std::optional<double> parsedAmount(const QString &text)
{
    const std::optional<Number> value = NumberField::parse(text);
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

// Text that is not an ISO day, the empty text included, gives an invalid QDate; the callers test
// isValid() to learn whether a day was chosen.
QDate dayOfKey(const QString &key)
{
    return QDate::fromString(key, Qt::ISODate);
}

QString keyOfDay(const QDateTime &time)
{
    return time.date().toString(Qt::ISODate);
}

std::optional<QString> startCheck(const QString &key)
{
    if (!dayOfKey(key).isValid())
        return ExpenseForm::tr("required");
    return std::nullopt;
}

std::optional<QString> amountCheck(const QString &text)
{
    // The optional is tested for holding a number, not for the number's value, so a typed 0
    // passes.
    if (text.trimmed().isEmpty() || !parsedAmount(text))
        return ExpenseForm::tr("required");
    return std::nullopt;
}

std::optional<QString> reasonCheck(const QString &text)
{
    return FieldValidator::required(ExpenseForm::tr("required")).check(text);
}
} // namespace

ExpenseForm::ExpenseForm(QObject *parent)
    : Form(parent), m_reason(reasonCheck, this), m_amount(amountCheck, this), m_store(QList<FieldValidator>{}, this),
      m_period(QList<FieldValidator>{}, this), m_repetition(QList<FieldValidator>{}, this),
      m_startDay(startCheck, this), m_endDay(QList<FieldValidator>{}, this)
{
    m_service.onChange([this] { Q_EMIT inputsChanged(); });
    m_stores.follow(&StoreController::storesChanged, this, &ExpenseForm::inputsChanged).onChange([this] {
        Q_EMIT inputsChanged();
        // storeLocked also depends on the stores link but notifies through editingChanged, so a
        // new link has to emit both signals.
        Q_EMIT editingChanged();
    });
    addField(m_reason);
    addField(m_amount);
    addField(m_store);
    addField(m_period);
    addField(m_repetition);
    addField(m_startDay);
    addField(m_endDay);
    // endShown and single are computed from these four fields, so a text change in any of them has
    // to announce datesChanged or the screen would keep the old end.
    for (FormField *field : {&m_startDay, &m_endDay, &m_period, &m_repetition})
        connect(field, &FormField::textChanged, this, &ExpenseForm::datesChanged);
}

void ExpenseForm::setService(ExpenseService *service)
{
    m_service.set(service);
}

void ExpenseForm::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

QStringList ExpenseForm::periodOptions()
{
    QStringList options;
    for (const ExpensePeriod period : allMembers<ExpensePeriod>())
        options.append(label(period));
    return options;
}

QStringList ExpenseForm::repetitionOptions()
{
    return {Once, Recurring};
}

QVariantList ExpenseForm::storeEntries() const
{
    return m_stores ? ::storeEntries(m_stores->stores().value()) : QVariantList();
}

bool ExpenseForm::storeLocked() const
{
    // An edit never locks the store, because an empty store field has a meaning of its own there.
    return !editing() && m_stores && m_stores->hasSingleStore();
}

QDateTime ExpenseForm::singleEnd(const QDateTime &start, std::optional<ExpensePeriod> period)
{
    // The step comes from periodSeconds(), which counts a missing period as daily, so an end can
    // be worked out before a period is chosen.
    return (GeezDate::fromGregorian(start) + ExpenseService::periodSeconds(period)).toGregorian();
}

QDateTime ExpenseForm::startTime() const
{
    // The service's clock is the time source; the system time only stands in until a service is
    // set.
    const QDateTime now = m_service ? m_service->clock().now() : QDateTime::currentDateTime();
    const QDate day = dayOfKey(m_startDay.text());
    return day.isValid() ? QDateTime(day, now.time()) : now;
}

bool ExpenseForm::single() const
{
    // The untranslated word is compared, so this works in every interface language. An empty
    // repetition counts as not single, and the expense is then sent without an end.
    return !editing() && m_repetition.text() == Once;
}

QString ExpenseForm::endShown() const
{
    if (dayOfKey(m_endDay.text()).isValid())
        return m_endDay.text();
    // Only the day of the computed end is kept; its time of day is dropped by the key.
    return keyOfDay(singleEnd(startTime(), enumFromLabel<ExpensePeriod>(m_period.text())));
}

bool ExpenseForm::checkForm()
{
    // send() uses the service without testing it, so it relies on this check having passed.
    if (!m_service || !m_stores)
        return false;
    // Days are compared, not times, so an end on the start day passes: with a start of 2024-05-10,
    // an end of 2024-05-10 is accepted and 2024-05-09 is refused.
    if (single() && dayOfKey(endShown()) < dayOfKey(m_startDay.text())) {
        m_endDay.setError(tr("The end must not be before the start."));
        return false;
    }
    return true;
}

void ExpenseForm::startAdd()
{
    // Read before the id is cleared, because editing() is only a test of that id.
    const bool wasEditing = editing();
    m_expenseId = 0;
    m_heading.clear();
    // The base version is named on purpose: this class's reset() calls startAdd(), so a plain
    // reset() here would recurse without end.
    Form::reset();
    m_startDay.reset(keyOfDay(m_service ? m_service->clock().now() : QDateTime::currentDateTime()));
    const auto single = m_stores ? m_stores->singleStore() : std::nullopt;
    if (single && single->id)
        m_store.reset(QString::number(*single->id));
    if (wasEditing)
        Q_EMIT editingChanged();
    Q_EMIT datesChanged();
}

void ExpenseForm::startEdit(qint64 expenseId, const QString &reason, double amount, const QString &periodLabel)
{
    // The base reset again, since the form's own reset() is startAdd(), which would preset a
    // single store that an edit must leave empty.
    Form::reset();
    // An edit never changes the dates; the start only has to pass its check.
    m_startDay.reset(keyOfDay(m_service ? m_service->clock().now() : QDateTime::currentDateTime()));
    m_expenseId = expenseId;
    m_heading = reason;
    m_reason.reset(reason);
    m_amount.reset(NumberField::textOf(Number(amount)));
    m_period.reset(periodLabel);
    // Emitted even when an edit was already open, because the heading changes with the expense.
    Q_EMIT editingChanged();
    Q_EMIT datesChanged();
}

QCoro::Task<bool> ExpenseForm::send()
{
    QPointer<ExpenseService> service = m_service.get();
    const double amount = parsedAmount(m_amount.text()).value_or(0);
    const std::optional<ExpensePeriod> period = enumFromLabel<ExpensePeriod>(m_period.text());
    const std::optional<qint64> storeId = storeIdFromField(m_store.text());
    if (editing()) {
        auto edited = service->editExpense(m_expenseId, m_reason.text().trimmed(), amount, period, storeId);
        co_return co_await edited;
    }
    const QDateTime start = startTime();
    // The end is midnight of the day shown on the form, so what is sent matches what the user saw;
    // addExpense() passes on only the day.
    const std::optional<QDateTime> end =
        single() ? std::optional(QDateTime(dayOfKey(endShown()), QTime(0, 0))) : std::nullopt;
    auto added = service->addExpense(m_reason.text().trimmed(), amount, period, start, end, storeId);
    co_return co_await added;
}
