// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/cashupmodel.h"

#include "client/calendar/dateformat.h"
#include "client/kit/followtexts.h"
#include "client/money/amountformat.h"

#include <QJsonObject>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Sums are kept in ten-thousandths; anything smaller is the rounding of doubles.
constexpr double Even = 0.00005;

} // namespace

// The setters in the header only hand the service to its link, so the callbacks registered here
// are what tell the view that a service was replaced.
CashUpModel::CashUpModel(QObject *parent) : QObject(parent)
{
    m_sales.onChange([this] { Q_EMIT servicesChanged(); });
    m_stores.onChange([this] { Q_EMIT servicesChanged(); });
    // canCorrect and canSeeHistory are computed from the session and notify through
    // servicesChanged, so the signal must go out when the session's content changes as well as
    // when another session object is set.
    m_session.follow(&SessionController::sessionChanged, this, &CashUpModel::servicesChanged).onChange([this] {
        Q_EMIT servicesChanged();
    });
    // The rows keep their words and days written out; a new language writes them again.
    followTexts(this, [this] {
        // Rows are edited in place, through pointers to the two lists. A seller without a recorded
        // cash-up has no "difference" and only history rows have a "day", hence the contains()
        // checks.
        for (QVariantList *rows : {&m_sellers, &m_history}) {
            for (QVariant &row : *rows) {
                QVariantMap map = row.toMap();
                if (map.contains(u"difference"_s))
                    map.insert(u"differenceWord"_s, differenceWord(map.value(u"difference"_s).toDouble()));
                if (map.contains(u"day"_s))
                    map.insert(u"dayText"_s,
                               displayDay(QDate::fromString(map.value(u"day"_s).toString(), Qt::ISODate)));
                row = map;
            }
        }
        Q_EMIT dayChanged();
        Q_EMIT sellersChanged();
        Q_EMIT historyChanged();
    });
}

// Takes an ISO day key; text that does not parse becomes an invalid date, which load() answers
// with its hint. Nothing is fetched here: the new day's figures come with the next load().
void CashUpModel::setDay(const QString &day)
{
    const QDate parsed = QDate::fromString(day, Qt::ISODate);
    if (parsed == m_day)
        return;
    m_day = parsed;
    // Another day's figures must not stand under this one's title.
    m_sellers.clear();
    // Without this reset a failed fetch for the new day would not count as failed, because load()
    // reports a failure only while m_hasSellers is false.
    m_hasSellers = false;
    m_status.update({}, {});
    Q_EMIT sellersChanged();
    Q_EMIT dayChanged();
}

QString CashUpModel::displayDay(QDate day)
{
    // Noon, so no clock change can move the day.
    return day.isValid() ? displayDate(QDateTime(day, QTime(12, 0)), u".D, .M .d, .Y"_s) : QString();
}

// Gives -1, 0 or 1. A difference of -0.00004 is below Even and gives 0, while -0.01 gives -1.
int CashUpModel::differenceSign(double difference)
{
    if (std::abs(difference) < Even)
        return 0;
    return difference < 0 ? -1 : 1;
}

// The sign is part of the translated text, so a shortage is negated before formatting: -50 is
// formatted as 50 and reads "-50 short".
QString CashUpModel::differenceWord(double difference)
{
    switch (differenceSign(difference)) {
    case -1:
        return tr("-%1 short").arg(formatAmount(-difference));
    case 1:
        return tr("+%1 over").arg(formatAmount(difference));
    default:
        return tr("0 even");
    }
}

// A missing or null cash-up turns into an empty object, and the row then ends after "recorded" =
// false. Whoever reads the other keys must expect them to be absent.
QVariantMap CashUpModel::figures(double expected, const QJsonValue &cashup)
{
    QVariantMap row{{u"expected"_s, expected}, {u"expectedText"_s, formatAmount(expected)}};
    const QJsonObject recorded = cashup.toObject();
    row.insert(u"recorded"_s, !recorded.isEmpty());
    if (recorded.isEmpty())
        return row;
    // The expected sum stored with the cash-up is kept apart from the `expected` argument, as the
    // two can differ. The difference belongs to the stored one.
    const double shownExpected = recorded.value("expected"_L1).toDouble();
    const double counted = recorded.value("counted"_L1).toDouble();
    // The stored difference wins; the subtraction is only the fallback when it is absent or not a
    // number. With 500 expected and 450 counted the fallback is -50, told as short.
    const double difference = recorded.value("difference"_L1).toDouble(counted - shownExpected);
    row.insert(u"cashupId"_s, recorded.value("id"_L1).toInteger());
    row.insert(u"recordedExpected"_s, shownExpected);
    row.insert(u"recordedExpectedText"_s, formatAmount(shownExpected));
    row.insert(u"counted"_s, counted);
    row.insert(u"countedText"_s, formatAmount(counted));
    row.insert(u"difference"_s, difference);
    row.insert(u"differenceWord"_s, differenceWord(difference));
    row.insert(u"differenceSign"_s, differenceSign(difference));
    row.insert(u"note"_s, recorded.value("note"_L1).toString());
    row.insert(u"corrected"_s, !recorded.value("corrections"_L1).toArray().isEmpty());
    return row;
}

QCoro::QmlTask CashUpModel::reload(bool loud)
{
    return load(loud);
}

QCoro::QmlTask CashUpModel::reloadHistory(bool loud)
{
    return loadHistory(loud);
}

// Replaces the seller rows with the answer for the current day and store. The model may be
// destroyed while the request runs, so `self` is tested before any member is touched again.
QCoro::Task<> CashUpModel::load(bool loud)
{
    QPointer<CashUpModel> self(this);
    QPointer<SalesService> sales = m_sales.get();
    const qint64 storeId = m_stores ? m_stores->chosenStoreIdValue() : StoreController::NoStore;
    // With no service, valid day or chosen store there is nothing to ask for. The status is told
    // it has a value, so this case is not reported as a failure and carries the hint as its text.
    if (!sales || !m_day.isValid() || storeId == StoreController::NoStore) {
        m_sellers.clear();
        ListStatus::Facts facts;
        facts.hasValue = true;
        m_status.updateTranslated(facts, [] { return tr("Choose a shop to count its drawers."); });
        Q_EMIT sellersChanged();
        co_return;
    }
    // Each request takes the next number. If a reload for one store gets 1 and a reload for
    // another gets 2, the first answer finds 1 != 2 and is dropped, whichever arrives first.
    const int generation = ++m_generation;
    auto fetching = sales->fetchCashUpFigures(m_day, storeId, !loud);
    const std::optional<QJsonArray> figures = co_await fetching;
    // A later reload (another day or store) has the last word.
    if (!self || generation != m_generation)
        co_return;
    // No answer leaves the earlier rows in place, whereas an empty array is an answer and clears
    // them.
    if (figures) {
        QVariantList rows;
        for (const QJsonValue &value : *figures) {
            const QJsonObject seller = value.toObject();
            // The class name is needed because the local variable `figures` hides the static
            // method.
            QVariantMap row = CashUpModel::figures(seller.value("expected"_L1).toDouble(), seller.value("cashup"_L1));
            row.insert(u"adminId"_s, seller.value("adminId"_L1).toInteger());
            row.insert(u"name"_s, seller.value("admin_name"_L1).toString());
            row.insert(u"storeId"_s, storeId);
            rows.append(row);
        }
        m_sellers = rows;
        m_hasSellers = true;
    }
    ListStatus::Facts facts;
    facts.hasValue = m_hasSellers;
    // A failed refresh is reported only when there are no earlier rows to fall back on.
    facts.failed = !figures && !m_hasSellers;
    facts.total = facts.shown = int(m_sellers.size());
    m_status.updateTranslated(facts, [] { return tr("No one sold in this shop on this day."); });
    Q_EMIT sellersChanged();
}

// Does nothing for a member who is not head. The request depends on neither the day nor the store,
// so no generation is compared here.
QCoro::Task<> CashUpModel::loadHistory(bool loud)
{
    QPointer<CashUpModel> self(this);
    QPointer<SalesService> sales = m_sales.get();
    if (!sales || !canSeeHistory())
        co_return;
    auto fetching = sales->fetchRecentCashUps(!loud);
    const std::optional<QJsonArray> cashups = co_await fetching;
    if (!self)
        co_return;
    if (cashups) {
        QVariantList rows;
        for (const QJsonValue &value : *cashups) {
            const QJsonObject cashup = value.toObject();
            // The cash-up serves as both arguments, so in a history row the expected and the
            // recorded expected sums are the same.
            QVariantMap row = figures(cashup.value("expected"_L1).toDouble(), cashup);
            // Keeps the date part when a time follows: "2024-05-01T09:30" becomes "2024-05-01".
            // The constructor's language handler rebuilds dayText from this key.
            const QString day = cashup.value("date"_L1).toString().left(10);
            row.insert(u"day"_s, day);
            row.insert(u"dayText"_s, displayDay(QDate::fromString(day, Qt::ISODate)));
            row.insert(u"storeName"_s, cashup.value("store_name"_L1).toString());
            row.insert(u"name"_s, cashup.value("admin_name"_L1).toString());
            rows.append(row);
        }
        m_history = rows;
        m_hasHistory = true;
    }
    ListStatus::Facts facts;
    facts.hasValue = m_hasHistory;
    facts.failed = !cashups && !m_hasHistory;
    facts.total = facts.shown = int(m_history.size());
    m_historyStatus.updateTranslated(facts, [] { return tr("No cash-up in the last 30 days."); });
    Q_EMIT historyChanged();
}
