// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/analytics/periodsummary.h"
#include "client/storage/observablevalue.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;
class CacheStore;
class Clock;

/// The weekly and yearly overview figures: fetched per period from the server, kept per
/// day under "overview.daily" and per month under "overview.monthly", and read back a
/// whole period at a time. The sync marks change after each stored fetch, so the charts
/// know to read the cache again. UI thread only.
class OverviewService : public QObject
{
    Q_OBJECT

    /// While the analytics page's own fetches at opening run.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    OverviewService(ApiClient &api, CacheStore &cache, const Clock &clock, QObject *parent = nullptr);

    ObservableValue<QString> &weekSyncedAt() { return m_weekSyncedAt; }
    ObservableValue<QString> &yearSyncedAt() { return m_yearSyncedAt; }
    const Clock &clock() const { return m_clock; }

    /// Monday to Sunday of the date's week, absent where the cache holds no day.
    /// Throws ModelError when a cached day cannot be read.
    QCoro::Task<PeriodEntries> cachedWeek(QDateTime date);
    /// The server's days of the date's week, stored in the cache; nothing when the answer
    /// carried no data. Throws ModelError when an element cannot be read (after storing).
    QCoro::Task<std::optional<QList<PeriodSummary>>> fetchWeek(QDateTime date, bool silent = false);
    /// January to December of the date's year, absent where the cache holds no month.
    QCoro::Task<PeriodEntries> cachedYear(QDateTime date);
    /// The server's months of the date's year (and the first of the next), stored in the cache.
    QCoro::Task<std::optional<QList<PeriodSummary>>> fetchYear(QDateTime date, bool silent = false);
    /// Today with no figures: what a week shows while its days are being fetched.
    PeriodSummary emptyDay() const;

    bool refreshing() const { return m_refreshing; }
    /// This week's and this year's figures, fetched silently one after the other.
    Q_INVOKABLE void refreshCurrent();

    static QString dayKey(QDate date);
    static QString monthKey(QDate date);
    static QDate mondayOf(QDate date);
    /// The path of the week's request: Monday to Sunday.
    static QString weekPath(QDate date);
    /// The path of the year's request: January 1 to January 2 of the year the date reaches
    /// 365 days later (the next year, except from January 1 of a leap year).
    static QString yearPath(QDate date);

Q_SIGNALS:
    void refreshingChanged();

private:
    QCoro::Task<std::optional<QList<PeriodSummary>>> fetchInto(QString path, QString mapKey, bool silent,
                                                               ObservableValue<QString> &mark);
    QCoro::Task<PeriodEntries> readEntries(QStringList keys);
    QCoro::Task<> refreshAll();
    void setRefreshing(bool refreshing);

    ApiClient &m_api;
    CacheStore &m_cache;
    const Clock &m_clock;
    ObservableValue<QString> m_weekSyncedAt;
    ObservableValue<QString> m_yearSyncedAt;
    bool m_refreshing = false;
};
