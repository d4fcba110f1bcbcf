// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/overviewservice.h"
#include "client/analytics/analyticslog.h"

#include "client/calendar/clock.h"
#include "client/model/isodatetime.h"
#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Each key names a map that fetchInto writes whole. The cached readers add a dot and the day or
// month, as in "overview.daily.2024-05-13".
const QString DailyKey = u"overview.daily"_s;
const QString MonthlyKey = u"overview.monthly"_s;
} // namespace

OverviewService::OverviewService(ApiClient &api, CacheStore &cache, const Clock &clock, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache), m_clock(clock)
{
}

QString OverviewService::dayKey(QDate date)
{
    // This spelling serves the request paths and the cache keys alike. A stored day is found again
    // only if the server's "key" is spelled the same way.
    return date.toString(u"yyyy-MM-dd"_s);
}

QString OverviewService::monthKey(QDate date)
{
    // Month first, unlike dayKey: May 2024 is "05-2024".
    return date.toString(u"MM-yyyy"_s);
}

QDate OverviewService::mondayOf(QDate date)
{
    // Sunday counts as the last day of its week: 19 May 2024 has weekday 7 and goes back six days
    // to 13 May.
    return date.addDays(-(date.dayOfWeek() - 1));
}

QString OverviewService::weekPath(QDate date)
{
    const QDate monday = mondayOf(date);
    return u"/overview/weekly/"_s + dayKey(monday) + u'/' + dayKey(monday.addDays(6));
}

QString OverviewService::yearPath(QDate date)
{
    const QDate start(date.year(), 1, 1);
    const QDate end(date.addDays(365).year(), 1, 2);
    return u"/overview/monthly/"_s + dayKey(start) + u'/' + dayKey(end);
}

QCoro::Task<PeriodEntries> OverviewService::readEntries(QStringList keys)
{
    // The task is held in a local so that it lives across the suspension. Only locals are used
    // after it, so this coroutine needs no check that the service still exists.
    auto read = m_cache.readMany(keys);
    const QList<QJsonValue> values = co_await read;
    PeriodEntries entries;
    // Yields one entry per key, in key order, with an empty one for each gap. Callers rely on the
    // position being the weekday or month.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QJsonValue value = i < values.size() ? values.at(i) : QJsonValue();
        if (value.isObject())
            entries.append(PeriodSummary::fromJson(value.toObject()));
        else
            entries.append(std::nullopt);
    }
    co_return entries;
}

QCoro::Task<PeriodEntries> OverviewService::cachedWeek(QDateTime date)
{
    const QDate monday = mondayOf(date.date());
    QStringList keys;
    for (int day = 0; day < 7; ++day)
        keys.append(DailyKey + u'.' + dayKey(monday.addDays(day)));
    return readEntries(keys);
}

QCoro::Task<PeriodEntries> OverviewService::cachedYear(QDateTime date)
{
    QStringList keys;
    for (int month = 1; month <= 12; ++month)
        keys.append(MonthlyKey + u'.' + monthKey(QDate(date.date().year(), month, 1)));
    return readEntries(keys);
}

QCoro::Task<std::optional<QList<PeriodSummary>>> OverviewService::fetchWeek(QDateTime date, bool silent)
{
    return fetchInto(weekPath(date.date()), DailyKey, silent, m_weekSyncedAt);
}

QCoro::Task<std::optional<QList<PeriodSummary>>> OverviewService::fetchYear(QDateTime date, bool silent)
{
    return fetchInto(yearPath(date.date()), MonthlyKey, silent, m_yearSyncedAt);
}

QCoro::Task<std::optional<QList<PeriodSummary>>> OverviewService::fetchInto(QString path, QString mapKey, bool silent,
                                                                            ObservableValue<QString> &mark)
{
    // The service may be destroyed during any wait below, so the pointer is tested after each one
    // before a member is touched. That covers mark too, which refers to a member.
    QPointer<OverviewService> self(this);
    auto request = m_api.get(path, silent);
    const ApiResult result = co_await request;
    if (!self || !result.data.isArray())
        co_return std::nullopt;
    const QJsonArray elements = result.data.toArray();

    auto read = m_cache.read(mapKey);
    const QJsonValue stored = co_await read;
    if (!self)
        co_return std::nullopt;
    // New elements are merged into the stored map, so other weeks or years stay cached. An element
    // without a key is not stored, though it still takes part in the conversion below.
    QJsonObject map = stored.toObject();
    for (const QJsonValue &element : elements) {
        const QString key = element.toObject().value(u"key"_s).toString();
        if (!key.isEmpty())
            map.insert(key, element);
    }
    auto written = m_cache.write(mapKey, map);
    co_await written;
    if (!self)
        co_return std::nullopt;
    // Set only after the write has finished, because subscribers answer by reading the cache. A
    // failed request returns earlier and leaves the mark alone.
    mark.set(formatIsoDateTime(m_clock.now()));

    QList<PeriodSummary> summaries;
    for (const QJsonValue &element : elements) {
        // Conversion comes last, so when an element throws, the answer is already stored and the
        // mark has moved.
        if (!element.isObject())
            throw ModelError(u"an overview element is not an object"_s);
        summaries.append(PeriodSummary::fromJson(element.toObject()));
    }
    co_return summaries;
}

PeriodSummary OverviewService::emptyDay() const
{
    // Reads the clock once, so the date and the key cannot fall on different sides of midnight.
    const QDateTime now = m_clock.now();
    return PeriodSummary{now, dayKey(now.date()), {}, {}};
}

void OverviewService::refreshCurrent()
{
    // The task runs at once up to its first wait, so the flag is already set when this call
    // returns, and a second call during the run does nothing.
    if (m_refreshing)
        return;
    refreshAll(); // runs on by itself; the flag tells the page when it is done
}

QCoro::Task<> OverviewService::refreshAll()
{
    QPointer<OverviewService> self(this);
    setRefreshing(true);
    // One moment serves both requests, so week and year match even if midnight passes between
    // them.
    const QDateTime now = m_clock.now();
    try {
        auto week = fetchWeek(now, true);
        co_await week;
        if (!self)
            co_return;
        auto year = fetchYear(now, true);
        co_await year;
    } catch (const ModelError &error) {
        // An unreadable week lands here as well, and the year is then not fetched. The flag is
        // cleared below in either case.
        qCWarning(lcOverview) << "the overview answer cannot be read:" << error.what();
    }
    if (self)
        setRefreshing(false);
}

void OverviewService::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}
