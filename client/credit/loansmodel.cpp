// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/credit/loansmodel.h"

#include "client/kit/followtexts.h"

#include "client/calendar/dateformat.h"
#include "client/money/amountformat.h"

#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

// Lists the customers who owe money, with a search, a total and the age of each debt. The full
// list lives in m_all, which take() replaces; show() derives the visible rows from it and the
// search, while the total and the count ignore the search. open() reads the cache, subscribes to
// the service's list and then fetches silently; refresh() only fetches. m_answered records that
// there is a list to show, which keeps a later failed fetch from being reported as one.
LoansModel::LoansModel(QObject *parent)
    : RowsModel({{CustomerIdRole, "customerId"},
                 {NameRole, "name"},
                 {PhonenumberRole, "phonenumber"},
                 {BalanceTextRole, "balanceText"},
                 {AgeTextRole, "ageText"},
                 {SinceTextRole, "sinceText"},
                 {SummaryRole, "summary"}},
                parent)
{
    // A new interface language or way of writing dates words every line of this again.
    followTexts(this, &LoansModel::retranslate);
    m_credit.onChange([this] { Q_EMIT inputsChanged(); });
    m_clock.onChange([this] {
        // The ages are counted from the clock's time, so a change of clock has to bring the rows
        // up again.
        show();
        Q_EMIT inputsChanged();
    });
}

void LoansModel::setCredit(CreditService *credit)
{
    m_credit.set(credit);
}

void LoansModel::setClock(AppClock *clock)
{
    m_clock.set(clock);
}

void LoansModel::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    // Searching filters the list already held and asks the server for nothing.
    show();
    Q_EMIT searchChanged();
}

QList<CreditLine> LoansModel::matching(const QList<CreditLine> &lines, const QString &text)
{
    QList<CreditLine> found;
    for (const CreditLine &line : lines) {
        const QString name = line.customer ? line.customer->name.value_or(QString()) : QString();
        const QString phone = line.customer ? line.customer->phonenumber.value_or(QString()) : QString();
        // A line without a customer has two empty texts, so a search for anything drops it. An
        // empty search text would match every line, and show() skips this call in that case.
        if (name.contains(text, Qt::CaseInsensitive) || phone.contains(text, Qt::CaseInsensitive))
            found.append(line);
    }
    return found;
}

QString LoansModel::ageText(const QDateTime &since, const QDateTime &now)
{
    if (!since.isValid() || !now.isValid())
        return QString();
    // Counts calendar days, not spans of 24 hours: a sale at 23:50 is "1 day" old at 00:10 the
    // next morning. A date ahead of the clock is held at 0 and reads "Today".
    const qint64 days = std::max<qint64>(0, since.date().daysTo(now.date()));
    if (days == 0)
        return tr("Today");
    return days == 1 ? tr("1 day") : tr("%1 days").arg(days);
}

double LoansModel::totalOf(const QList<CreditLine> &lines)
{
    // In ten-thousandths, as the server counts, so a long list adds up to the same figure.
    qint64 total = 0;
    // Each balance is rounded to a whole number before it is added, so binary fractions cannot
    // pile up: 0.1 and 0.2 become 1000 and 2000, and 3000 / 10000 gives 0.3. A missing balance
    // adds 0.
    for (const CreditLine &line : lines)
        total += line.balance ? std::llround(line.balance->toDouble() * 10000) : 0;
    return double(total) / 10000;
}

QString LoansModel::totalText() const
{
    return formatAmount(totalOf(m_all)) + u" BR"_s;
}

QString LoansModel::countText() const
{
    const qsizetype n = m_all.size();
    return n == 1 ? tr("1 customer owes") : tr("%1 customers owe").arg(n);
}

QDateTime LoansModel::now() const
{
    // Without a clock from outside, the ages are counted from the system's time.
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

void LoansModel::open()
{
    opening();
}

void LoansModel::refresh()
{
    fetching(false);
}

int LoansModel::customerIdAt(int row) const
{
    // The row is a place in the filtered list, not in m_all, and is checked before rowAt() is
    // asked for it.
    if (row < 0 || row >= count())
        return -1;
    const CreditLine &line = rowAt(row);
    return line.customer ? int(line.customer->id.value_or(-1)) : -1;
}

QCoro::Task<> LoansModel::opening()
{
    QPointer<LoansModel> self(this);
    QPointer<CreditService> credit = m_credit.get();
    if (!credit)
        co_return;
    auto cached = credit->loadCachedOwed();
    const QList<CreditLine> lines = co_await cached;
    // The service is tested again along with the model, since it too may have gone during the wait
    // and is used just below.
    if (!self || !credit)
        co_return;
    // An empty cache is not an answer: the spinner stays until the server has spoken.
    if (!lines.isEmpty())
        m_answered = true;
    // The cached lines above serve only to tell whether there are any; the rows themselves come
    // through this subscription. m_answered is set before it so that the first take() already
    // gives the right status.
    m_list = credit->owed().subscribe(this, [this](const QList<CreditLine> &list) { take(list); });
    auto fetched = fetching(true);
    co_await fetched;
}

QCoro::Task<> LoansModel::fetching(bool silent)
{
    QPointer<LoansModel> self(this);
    QPointer<CreditService> credit = m_credit.get();
    if (!credit)
        co_return;
    setLoading(true);
    auto fetch = credit->fetchOwed(silent);
    const std::optional<QList<CreditLine>> fetched = co_await fetch;
    if (!self)
        co_return;
    setLoading(false);
    // Even an empty list is an answer here: it means nobody owes. A failure matters only before
    // the first answer; after it the rows on show are kept.
    if (fetched) {
        m_answered = true;
        m_failed = false;
        take(*fetched);
    } else if (!m_answered) {
        m_failed = true;
        show();
    }
}

void LoansModel::take(const QList<CreditLine> &lines)
{
    m_all = lines;
    show();
    Q_EMIT totalChanged();
}

void LoansModel::retranslate()
{
    updateStatus();
    // The rows hold plain credit lines and rowData() words them on request, so asking for them
    // again is enough and the list need not be rebuilt.
    refreshRows();
    Q_EMIT totalChanged();
}

void LoansModel::show()
{
    // The rows are replaced before the status is worked out, because the status reads count().
    replaceRows(m_search.isEmpty() ? m_all : matching(m_all, m_search));
    updateStatus();
}

void LoansModel::updateStatus()
{
    ListStatus::Facts facts;
    facts.hasValue = m_answered;
    facts.failed = m_failed;
    facts.total = static_cast<int>(m_all.size());
    // With 5 customers owing and a search that fits none, total is 5 and shown is 0, which sets a
    // fruitless search apart from an empty list.
    facts.shown = count();
    facts.search = m_search;
    m_status.updateTranslated(facts, [] {
        return tr("Nobody owes anything. A sale \"On credit\" in the sale form starts a customer's account.");
    });
}

void LoansModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

QVariant LoansModel::rowData(const CreditLine &line, int, int role) const
{
    const QString name = line.customer ? line.customer->name.value_or(QString()) : QString();
    const QString phone = line.customer ? line.customer->phonenumber.value_or(QString()) : QString();
    const QString balance = formatAmount(line.balance ? line.balance->toDouble() : 0) + u" BR"_s;
    const QDateTime since = line.oldestUnpaidDate.value_or(QDateTime());
    const QString sinceText = since.isValid() ? displayDate(since, u".M .d, .Y"_s) : QString();
    switch (role) {
    case CustomerIdRole:
        // A line without a customer, or whose customer has no id, gives -1, as customerIdAt()
        // does.
        return line.customer ? line.customer->id.value_or(-1) : -1;
    case NameRole:
        return name;
    case PhonenumberRole:
        return phone;
    case BalanceTextRole:
        return balance;
    case AgeTextRole:
        return ageText(since, now());
    case SinceTextRole:
        return sinceText.isEmpty() ? QString() : tr("since %1").arg(sinceText);
    case SummaryRole:
        return tr("%1, %2, owes %3, %4").arg(name, phone, balance, ageText(since, now()));
    default:
        return {};
    }
}
