// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/credit/ledgermodel.h"

#include "client/kit/followtexts.h"

#include "client/calendar/dateformat.h"
#include "client/credit/customerlinks.h"
#include "client/money/amountformat.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Holds one customer's ledger and turns it into rows, texts and contact addresses for a page.
// Cached and fetched ledgers alike pass through take(), which swaps the rows, the status and the
// header values together. open() starts with the cache and then fetches silently, refresh() only
// fetches, and the service's ledgerCached signal leads to another read of the cache. Both the
// service and a customer id of 0 or more must be set before either call, or it does nothing.
double valueOf(const std::optional<Number> &number)
{
    return number ? number->toDouble() : 0.0;
}

// Words an amount in birr; every amount with a currency in this model comes from here, so they all
// look alike.
QString birr(double value)
{
    return formatAmount(value) + u" BR"_s;
}
} // namespace

LedgerModel::LedgerModel(QObject *parent)
    : RowsModel({{KindRole, "kind"},
                 {EntryIdRole, "entryId"},
                 {DayRole, "day"},
                 {FirstOfDayRole, "firstOfDay"},
                 {TitleRole, "title"},
                 {DetailRole, "detail"},
                 {AmountTextRole, "amountText"},
                 {BalanceAfterTextRole, "balanceAfterText"},
                 {TimeTextRole, "timeText"},
                 {IsDeletedRole, "isDeleted"},
                 {NoteRole, "note"},
                 {SummaryRole, "summary"},
                 {DeleteReasonRole, "deleteReason"}},
                parent)
{
    // A new interface language or way of writing dates words every line of this again.
    followTexts(this, &LedgerModel::retranslate);
    m_credit
        .follow(&CreditService::ledgerCached, this,
                [this](qint64 customerId) {
                    // The signal comes for whichever customer was cached, so ledgers other than
                    // the one on show are passed over.
                    if (customerId == m_customerId)
                        rereading();
                })
        .onChange([this] { Q_EMIT inputsChanged(); });
}

void LedgerModel::setCredit(CreditService *credit)
{
    m_credit.set(credit);
}

void LedgerModel::setCustomerId(int customerId)
{
    if (m_customerId == customerId)
        return;
    // Only notes the id and loads nothing: the ledger comes with a later open(), refresh() or
    // ledgerCached signal.
    m_customerId = customerId;
    Q_EMIT inputsChanged();
}

void LedgerModel::setShopName(const QString &shopName)
{
    if (m_shopName == shopName)
        return;
    m_shopName = shopName;
    Q_EMIT inputsChanged();
    // The shop's name is part of the reminder inside messageAddress, which notifies through
    // ledgerChanged, so bindings to that address would go stale without this second signal.
    Q_EMIT ledgerChanged();
}

QString LedgerModel::name() const
{
    return m_ledger && m_ledger->customer ? m_ledger->customer->name.value_or(QString()) : QString();
}

QString LedgerModel::phonenumber() const
{
    return m_ledger && m_ledger->customer ? m_ledger->customer->phonenumber.value_or(QString()) : QString();
}

double LedgerModel::balance() const
{
    // With no ledger yet, or one without a balance, this is 0, and owes() is then false.
    return m_ledger ? valueOf(m_ledger->balance) : 0.0;
}

QString LedgerModel::balanceText() const
{
    return birr(balance());
}

QUrl LedgerModel::callAddress() const
{
    return CustomerLinks::telephone(phonenumber());
}

QUrl LedgerModel::messageAddress() const
{
    return CustomerLinks::message(phonenumber(), CustomerLinks::reminder(name(), balanceText(), m_shopName));
}

QList<LedgerRow> LedgerModel::rowsOf(const Ledger &ledger)
{
    QList<LedgerRow> rows;
    for (const LedgerEntry &entry : ledger.entries.value_or(QList<LedgerEntry>{})) {
        const QDateTime date = entry.date.value_or(QDateTime());
        const QString day = date.isValid() ? displayDate(date, u".D, .M .d, .Y"_s) : QString();
        // An entry heads its group when its day differs from the row just before it: days A, A, B
        // give true, false, true. Entries of one day must therefore be neighbours in the ledger,
        // or the day gets a second heading. The isEmpty() test has to stand first, as constLast()
        // may not be called on an empty list.
        rows.append({entry, day, rows.isEmpty() || rows.constLast().day != day});
    }
    return rows;
}

void LedgerModel::open()
{
    // The returned task is dropped on purpose of use: a QCoro coroutine starts at once and carries
    // on by itself, so open() can return before the ledger is there.
    opening();
}

void LedgerModel::refresh()
{
    fetching(false);
}

QCoro::Task<> LedgerModel::opening()
{
    // The model can be destroyed while the coroutine waits, so after each co_await this guarded
    // pointer is tested before a member is touched.
    QPointer<LedgerModel> self(this);
    QPointer<CreditService> credit = m_credit.get();
    if (!credit || m_customerId < 0)
        co_return;
    auto cached = credit->cachedLedger(m_customerId);
    std::optional<Ledger> ledger = co_await cached;
    if (!self)
        co_return;
    // A cache miss is no failure: the model stays as it was and the fetch below decides.
    if (ledger)
        take(std::move(*ledger));
    auto fetched = fetching(true);
    co_await fetched;
}

QCoro::Task<> LedgerModel::fetching(bool silent)
{
    QPointer<LedgerModel> self(this);
    QPointer<CreditService> credit = m_credit.get();
    if (!credit || m_customerId < 0)
        co_return;
    setLoading(true);
    auto fetch = credit->fetchLedger(m_customerId, silent);
    std::optional<Ledger> ledger = co_await fetch;
    if (!self)
        co_return;
    setLoading(false);
    // A failed fetch counts as a failure only while there is nothing to show. If a ledger is
    // already held, its rows stay on the page and the status is left alone; the next success
    // clears m_failed.
    if (ledger) {
        m_failed = false;
        take(std::move(*ledger));
    } else if (!m_ledger) {
        m_failed = true;
        updateStatus();
    }
}

// Takes the ledger from the cache alone, without a fetch and without the loading flag, so the page
// changes in place. A cache miss keeps the present rows.
QCoro::Task<> LedgerModel::rereading()
{
    QPointer<LedgerModel> self(this);
    QPointer<CreditService> credit = m_credit.get();
    if (!credit)
        co_return;
    auto cached = credit->cachedLedger(m_customerId);
    std::optional<Ledger> ledger = co_await cached;
    if (self && ledger)
        take(std::move(*ledger));
}

void LedgerModel::take(Ledger ledger)
{
    // The rows are built before the ledger is moved from. The status follows replaceRows() because
    // it counts the rows, and the signal goes last so that its listeners read the new name,
    // balance and addresses.
    QList<LedgerRow> rows = rowsOf(ledger);
    m_ledger = std::move(ledger);
    replaceRows(std::move(rows));
    updateStatus();
    Q_EMIT ledgerChanged();
}

void LedgerModel::retranslate()
{
    // The days head their groups in the new language; the rows stay, as does their order.
    if (m_ledger)
        updateRows(rowsOf(*m_ledger));
    updateStatus();
    Q_EMIT ledgerChanged();
}

void LedgerModel::updateStatus()
{
    ListStatus::Facts facts;
    facts.hasValue = m_ledger.has_value();
    facts.failed = m_failed;
    // This list has no search, so the total and the shown count are the same number.
    facts.total = count();
    facts.shown = count();
    m_status.updateTranslated(facts, [] { return tr("No sales on credit and no payments yet."); });
}

void LedgerModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

QVariant LedgerModel::rowData(const LedgerRow &row, int, int role) const
{
    const LedgerEntry &entry = row.entry;
    const bool payment = entry.isPayment();
    const bool deleted = entry.isDeleted.value_or(false);
    switch (role) {
    case KindRole:
        return entry.kind.value_or(QString());
    case EntryIdRole:
        // An entry without an id reports -1.
        return entry.id.value_or(-1);
    case DayRole:
        return row.day;
    case FirstOfDayRole:
        return row.firstOfDay;
    case TitleRole:
        return payment ? tr("Payment") : entry.itemName.value_or(QString());
    case DetailRole: {
        // A payment's detail is who took it in adminName; a sale's is its sum, such as "2 × 50 =
        // 100 • paid 40". The total is the entry's own totalPrice and is not multiplied out here.
        const QString detail =
            payment ? entry.adminName.value_or(QString())
                    : tr("%1 × %2 = %3 • paid %4")
                          .arg(formatAmount(valueOf(entry.quantity)), formatAmount(valueOf(entry.unitPrice)),
                               formatAmount(valueOf(entry.totalPrice)), formatAmount(valueOf(entry.paid)));
        if (!deleted)
            return detail;
        // The reason is trimmed first, so one made of spaces alone reads as plain "Deleted" with
        // no colon after it.
        const QString reason = entry.deleteReason.value_or(QString()).trimmed();
        return reason.isEmpty() ? tr("%1 • Deleted").arg(detail) : tr("%1 • Deleted: %2").arg(detail, reason);
    }
    case AmountTextRole:
        // The sign comes from the kind of entry: a payment lowers the debt and gets a minus, a
        // sale on credit raises it and gets a plus.
        return (payment ? u"−"_s : u"+"_s) + birr(valueOf(entry.amount));
    case BalanceAfterTextRole:
        return tr("Balance %1").arg(birr(valueOf(entry.balanceAfter)));
    case TimeTextRole: {
        const QDateTime date = entry.date.value_or(QDateTime());
        return date.isValid() ? displayDate(date, u".h:.mn .sh"_s) : QString();
    }
    case IsDeletedRole:
        return deleted;
    case NoteRole:
        return entry.note.value_or(QString());
    case DeleteReasonRole:
        return entry.deleteReason.value_or(QString());
    case SummaryRole: {
        const QString amount = birr(valueOf(entry.amount));
        const QString after = birr(valueOf(entry.balanceAfter));
        const QString summary =
            payment ? tr("Payment, paid %1, balance %2").arg(amount, after)
                    : tr("%1, on credit %2, balance %3").arg(entry.itemName.value_or(QString()), amount, after);
        if (!deleted)
            return summary;
        const QString reason = entry.deleteReason.value_or(QString());
        return reason.isEmpty() ? tr("%1, deleted").arg(summary) : tr("%1, deleted: %2").arg(summary, reason);
    }
    default:
        return {};
    }
}
