// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/expenseservice.h"
#include "client/org/orglog.h"

#include "client/calendar/clock.h"
#include "client/model/jsontext.h"
#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Reads and changes expenses through the API and keeps the lists it could read in the cache.
// cachedExpenses() and fetchExpenses() form the cache key from period and date in the same way, so
// a later cached read finds what a fetch wrote. Both pass their text to groupsInBackground(),
// where readGroups() turns it into groups sorted by store; a list that readGroups() refuses comes
// back as nothing. Adding, editing, stopping and deleting each send one request and return whether
// it succeeded, without touching the cache or the revision.
QString pathSegment(ExpensePeriod period)
{
    return label(period).toLower();
}

QString dayKey(const QDateTime &date)
{
    return ExpenseService::dateKey(ExpensePeriod::daily, date);
}

/// The groups in JSON text, read on a pool thread: a year of a busy organisation's expenses
/// takes longer than a frame. Nothing for null and for what cannot be read.
QCoro::Task<std::optional<ExpenseGroups>> groupsInBackground(QByteArray text, const char *what)
{
    // The text is moved into the task, but `what` stays a bare pointer and must outlive it; the
    // callers pass string literals.
    auto reading = QtConcurrent::run([text = std::move(text), what]() -> std::optional<ExpenseGroups> {
        // Empty text means there is nothing to read, so it ends here without a warning in the log.
        if (text.isEmpty())
            return std::nullopt;
        const QJsonValue data = JsonText::parse(text);
        if (data.isNull() || data.isUndefined())
            return std::nullopt;
        try {
            return ExpenseService::readGroups(data);
        } catch (const ModelError &error) {
            // Caught inside the pool task, so the awaiting coroutine gets nothing instead of an
            // exception.
            qCWarning(lcStores) << what << "cannot be read:" << error.what();
            return std::nullopt;
        }
    });
    co_return co_await reading;
}
} // namespace

ExpenseService::ExpenseService(ApiClient &api, CacheStore &cache, const Clock &clock, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache), m_clock(clock)
{
    // Passes each change of the observable revision on as the Qt signal.
    m_mirror = m_revision.subscribe(this, [this](const QString &) { Q_EMIT revisionChanged(); });
}

qint64 ExpenseService::periodSeconds(std::optional<ExpensePeriod> period)
{
    // A missing period counts as daily.
    switch (period.value_or(ExpensePeriod::daily)) {
    case ExpensePeriod::daily:
        return 86'400;
    case ExpensePeriod::monthly:
        // This is 30.42 days, or 30 days, 10 hours, 4 minutes and 48 seconds: a fixed length, not
        // a calendar month.
        return 2'628'288;
    case ExpensePeriod::yearly:
        // This is 365 days; leap years are not considered.
        return 31'536'000;
    }
    return 86'400;
}

QString ExpenseService::dateKey(ExpensePeriod period, const QDateTime &date)
{
    // The key is a prefix of the ISO text: 2024-05-09T14:30:00 gives 2024-05-09 for daily, 2024-05
    // for monthly and 2024 for yearly. The date is taken as it stands, with no change of time
    // zone.
    const QString iso = date.toString(Qt::ISODate);
    switch (period) {
    case ExpensePeriod::daily:
        return iso.left(10);
    case ExpensePeriod::monthly:
        return iso.left(7);
    case ExpensePeriod::yearly:
        return iso.left(4);
    }
    return iso.left(10);
}

QString ExpenseService::cacheKey(ExpensePeriod period, const QDateTime &date)
{
    // Dates within the same period share one entry: any day of May 2024 gives
    // expenses.monthly.2024-05 in the monthly view.
    return u"expenses."_s + pathSegment(period) + u'.' + dateKey(period, date);
}

ExpenseGroups ExpenseService::readGroups(const QJsonValue &data)
{
    // The expected shape is an object whose keys are store ids and whose values are lists of
    // expenses. One member of the wrong shape refuses the whole list, so a partial list is never
    // returned.
    if (!data.isObject())
        throw ModelError(u"an expense list is not an object"_s);
    const QJsonObject object = data.toObject();
    ExpenseGroups groups;
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        if (!member.value().isArray())
            throw ModelError(u"the expenses of a store are not a list"_s);
        ExpenseGroup group{member.key(), {}};
        for (const QJsonValue &element : member.value().toArray()) {
            if (!element.isObject())
                throw ModelError(u"an expense is not an object"_s);
            group.expenses.append(Expense::fromJson(element.toObject()));
        }
        groups.append(group);
    }
    // A JSON object keeps no member order here; the server sends "0" first, then the
    // stores by ascending id, which a numeric sort gives back.
    std::stable_sort(groups.begin(), groups.end(), [](const ExpenseGroup &a, const ExpenseGroup &b) {
        // Compared as text, "10" would come before "2". A key that is not a number converts to 0
        // and so sorts level with "0".
        return a.storeKey.toLongLong() < b.storeKey.toLongLong();
    });
    return groups;
}

QCoro::Task<std::optional<ExpenseGroups>> ExpenseService::cachedExpenses(ExpensePeriod period, QDateTime date)
{
    auto read = m_cache.readJson(cacheKey(period, date));
    QByteArray cached = co_await read;
    // Unreadable is as good as absent: the server's answer is asked for all the same.
    auto reading = groupsInBackground(std::move(cached), "the cached expenses");
    co_return co_await reading;
}

QCoro::Task<std::optional<ExpenseGroups>> ExpenseService::fetchExpenses(ExpensePeriod period, QDateTime date,
                                                                        bool silent)
{
    // The cache is a member and is used after two awaits, so the service has to be known to be
    // alive still.
    QPointer<ExpenseService> self(this);
    auto request = m_api.getText(u"/expenses/"_s + pathSegment(period) + u'/' + dateKey(period, date), silent);
    ApiTextResult result = co_await request;
    if (!self || result.data.isEmpty())
        co_return std::nullopt;
    // The text is copied here, not moved, because the same bytes are written to the cache once
    // they have proved readable.
    auto reading = groupsInBackground(result.data, "the server's expenses");
    std::optional<ExpenseGroups> groups = co_await reading;
    // Only an answer that could be read is kept, so a bad one never stands in the way of the next.
    if (!self || !groups)
        co_return std::nullopt;
    // The server's text is stored as it came, so a cached read goes through the same parsing as a
    // fresh answer.
    m_cache.writeJson(cacheKey(period, date), std::move(result.data));
    co_return groups;
}

QCoro::Task<bool> ExpenseService::addExpense(QString reason, double amount, std::optional<ExpensePeriod> period,
                                             QDateTime start, std::optional<QDateTime> end,
                                             std::optional<qint64> storeId)
{
    // A missing period or store is sent as an explicit null, while a missing end leaves its member
    // out altogether. Dates go out as days only, so the time of day in `start` and `end` is
    // dropped.
    QJsonObject body{
        {u"reason"_s, reason},
        {u"amount"_s, amount},
        {u"period"_s, period ? QJsonValue(label(*period)) : QJsonValue(QJsonValue::Null)},
        {u"start_date"_s, dayKey(start)},
        {u"store_id"_s, storeId ? QJsonValue(*storeId) : QJsonValue(QJsonValue::Null)},
    };
    if (end)
        body.insert(u"end_date"_s, dayKey(*end));
    auto request = m_api.post(u"/expenses"_s, body);
    co_return (co_await request).ok;
}

QCoro::Task<bool> ExpenseService::editExpense(qint64 expenseId, QString reason, double amount,
                                              std::optional<ExpensePeriod> period, std::optional<qint64> storeId)
{
    // The body holds no dates, so an edit sends neither a start nor an end.
    const QJsonObject body{
        {u"reason"_s, reason},
        {u"amount"_s, amount},
        {u"period"_s, period ? QJsonValue(label(*period)) : QJsonValue(QJsonValue::Null)},
        {u"store_id"_s, storeId ? QJsonValue(*storeId) : QJsonValue(QJsonValue::Null)},
    };
    auto request = m_api.patch(u"/expenses/%1"_s.arg(expenseId), body);
    co_return (co_await request).ok;
}

QCoro::Task<bool> ExpenseService::stopExpense(qint64 expenseId)
{
    // The id in the path says it all; the body is an empty object, and no end date is sent from
    // here.
    auto request = m_api.patch(u"/expenses/%1/stop"_s.arg(expenseId), QJsonObject{});
    co_return (co_await request).ok;
}

QCoro::Task<bool> ExpenseService::deleteExpense(qint64 expenseId)
{
    // Only the outcome is returned; a list on screen has to be loaded again to lose the row.
    auto request = m_api.deleteResource(u"/expenses/%1"_s.arg(expenseId));
    co_return (co_await request).ok;
}

void ExpenseService::bumpRevision()
{
    // The clock's time to the millisecond serves as the new value, so bumps at different
    // milliseconds give different revisions.
    m_revision.set(m_clock.now().toString(Qt::ISODateWithMs));
}
