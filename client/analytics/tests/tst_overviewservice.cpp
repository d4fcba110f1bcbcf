// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/overviewservice.h"
#include "client/analytics/periodchart.h"
#include "client/calendar/clock.h"
#include "client/calendar/currentdateoptions.h"
#include "client/shop/storecontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Runs the overview service and the profit charts against a scripted server, with the time held
// still by the fixed clock. The helpers build answers in the server's JSON form, and each test
// makes its own fixture, so caches, sync marks and requests do not carry over. A test scripts its
// answers before the action that sends the request, then waits for the coroutine or polls until
// the chart has caught up. What it checks is the requests sent, the cached JSON and the figures
// the chart shows.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// Local time, because the server's dates carry no zone and are read as local.
QDateTime local(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::LocalTime);
}

// The store is any JSON value, so a test can send the id as a number or as text.
QJsonObject sale(const QJsonValue &store, double profit, double cash)
{
    return {{u"id"_s, store}, {u"profit"_s, profit}, {u"cash"_s, cash}};
}

QJsonObject expense(const QJsonValue &store, double amount)
{
    return {{u"id"_s, store}, {u"amount"_s, amount}};
}

// The key is what the daily cache files the day under, for example 2024-03-04; the date is the
// same day at midnight without a zone.
QJsonObject dayElement(QDate date, QJsonArray sales = {}, QJsonArray expenses = {})
{
    return {{u"key"_s, date.toString(u"yyyy-MM-dd"_s)},
            {u"date"_s, date.toString(u"yyyy-MM-dd"_s) + u"T00:00:00.000"_s},
            {u"sales"_s, sales},
            {u"expenses"_s, expenses}};
}

// The key puts the month first, 03-2024, unlike the key of a day; the date is the first of the
// month.
QJsonObject monthElement(int year, int month, QJsonArray sales = {}, QJsonArray expenses = {})
{
    const QDate first(year, month, 1);
    return {{u"key"_s, first.toString(u"MM-yyyy"_s)},
            {u"date"_s, first.toString(u"yyyy-MM-dd"_s) + u"T00:00:00.000"_s},
            {u"sales"_s, sales},
            {u"expenses"_s, expenses}};
}

/// Monday to Sunday from `monday`, store 1 selling 1,000 a day and store 2 500 (profit a tenth).
QJsonArray weekOf(QDate monday)
{
    QJsonArray days;
    // Store 2 is sent as text and store 1 as a number on purpose, to mix both forms in one answer.
    // All stores together make 7 × 150 = 1,050 profit, 10,500 cash and 70 expenses, the last under
    // store 0.
    for (int i = 0; i < 7; ++i)
        days.append(dayElement(monday.addDays(i), {sale(1, 100, 1000), sale(u"2"_s, 50, 500)}, {expense(0, 10)}));
    return days;
}

/// January of `year` to January of the next: thirteen months, as the server answers.
QJsonArray yearOf(int year)
{
    QJsonArray months;
    // For i = 12 the division adds a year and the remainder starts again at January, so
    // yearOf(2024) ends with 01-2025.
    for (int i = 0; i < 13; ++i)
        months.append(monthElement(year + i / 12, i % 12 + 1, {sale(1, 20000, 90000), sale(2, 1000, 5000)}));
    return months;
}

FakeHttpServer::Answer dataAnswer(const QJsonValue &data)
{
    return FakeHttpServer::envelope(200, QJsonValue(), data);
}

// The message in the envelope is the text that the tests expect to find among the notices.
FakeHttpServer::Answer failure()
{
    return FakeHttpServer::envelope(500, u"Something went wrong"_s, QJsonValue(), u"error"_s);
}

// A Thursday, in the afternoon.
const QDateTime Now = local(2024, 3, 7, 15);
// The Monday of the week that holds Now.
const QDate ThisMonday(2024, 3, 4);

} // namespace

/// The overview figures against a scripted server: the requests, the per-day and
/// per-month cache, the sync marks, and the charts' loading rules (cached or fetched,
/// store changes re-summed from the cache without a request).
class TestOverviewService : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Members are built in the order they are declared, so the clock has to come before the
        // service that is given it. The api and the cache belong to the base class and exist
        // already.
        FixedClock clock{Now};
        OverviewService overview{api, cache, clock};
        StoreController stores{api, cache};

        // Does by hand what QML does: period and services first, then open(), which subscribes and
        // reads the cache. Tests declare the chart after the fixture, so it is destroyed before
        // the services it points to.
        std::unique_ptr<PeriodChart> chart(PeriodChart::Period period)
        {
            auto made = std::make_unique<PeriodChart>();
            made->setPeriod(period);
            made->setOverview(&overview);
            made->setStores(&stores);
            made->open();
            return made;
        }
        // The targets as the server received them, with the /api prefix that weekPath() and
        // yearPath() leave out.
        QStringList targets() const
        {
            QStringList paths;
            for (const auto &request : server.requests())
                paths.append(QString::fromUtf8(request.target));
            return paths;
        }
        // Adds the week to whatever days are cached already; skipDay counts from 0 for Monday, and
        // -1 leaves none out. It writes to the cache directly and sets no sync mark, so it belongs
        // before the chart is opened.
        void cacheWeek(QDate monday, int skipDay = -1)
        {
            QJsonObject map = QCoro::waitFor(cache.read(u"overview.daily"_s)).toObject();
            const QJsonArray days = weekOf(monday);
            for (int i = 0; i < days.size(); ++i) {
                if (i != skipDay)
                    map.insert(days.at(i).toObject().value(u"key"_s).toString(), days.at(i));
            }
            QCoro::waitFor(cache.write(u"overview.daily"_s, map));
        }
    };

    // Also true for an empty list, so check the size separately where it matters.
    static bool allAbsent(const PeriodEntries &entries)
    {
        return std::ranges::none_of(entries, [](const auto &entry) { return entry.has_value(); });
    }

private Q_SLOTS:
    void requestPaths_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("week");
        QTest::addColumn<QString>("year");
        QTest::newRow("a Thursday") << QDate(2024, 3, 7) << u"/overview/weekly/2024-03-04/2024-03-10"_s
                                    << u"/overview/monthly/2024-01-01/2025-01-02"_s;
        // Sunday closes the week that began on Monday 4 March; it does not open the next one.
        QTest::newRow("a Sunday") << QDate(2024, 3, 10) << u"/overview/weekly/2024-03-04/2024-03-10"_s
                                  << u"/overview/monthly/2024-01-01/2025-01-02"_s;
        // The week starts in 2024, but the yearly path follows the year of the date itself, 2025.
        QTest::newRow("a week across the new year") << QDate(2025, 1, 1) << u"/overview/weekly/2024-12-30/2025-01-05"_s
                                                    << u"/overview/monthly/2025-01-01/2026-01-02"_s;
        QTest::newRow("January 1 of a leap year ends that year")
            << QDate(2024, 1, 1) << u"/overview/weekly/2024-01-01/2024-01-07"_s
            << u"/overview/monthly/2024-01-01/2024-01-02"_s;
        // The same week as in the row of 1 January 2025, yet the yearly path is that of 2024.
        QTest::newRow("December 31 of a leap year")
            << QDate(2024, 12, 31) << u"/overview/weekly/2024-12-30/2025-01-05"_s
            << u"/overview/monthly/2024-01-01/2025-01-02"_s;
    }

    void requestPaths()
    {
        QFETCH(QDate, date);
        QFETCH(QString, week);
        QFETCH(QString, year);
        QCOMPARE(OverviewService::weekPath(date), week);
        QCOMPARE(OverviewService::yearPath(date), year);
    }

    void fetchWeekMergesIntoTheDailyCacheAndMarksTheSync()
    {
        Fixture f;
        QVERIFY(f.ready());
        // A day of another week is already cached; it stays.
        const QJsonObject older = dayElement(QDate(2024, 2, 1), {sale(1, 5, 50)});
        // Written first so that the fetch has something to merge with; a fetch that replaced the
        // whole map would lose it.
        QCoro::waitFor(f.cache.write(u"overview.daily"_s, QJsonObject{{u"2024-02-01"_s, older}}));
        // Seven slots come back even when none of the days is cached; the absent ones are empty,
        // not left out.
        QCOMPARE(QCoro::waitFor(f.overview.cachedWeek(Now)).size(), 7);
        QVERIFY(allAbsent(QCoro::waitFor(f.overview.cachedWeek(Now))));

        f.server.script({dataAnswer(weekOf(ThisMonday))});
        const auto fetched = QCoro::waitFor(f.overview.fetchWeek(Now));
        QVERIFY(fetched);
        QCOMPARE(f.targets(), QStringList{u"/api/overview/weekly/2024-03-04/2024-03-10"_s});
        QCOMPARE(fetched->size(), 7);
        QCOMPARE(fetched->first().key, u"2024-03-04"_s);
        // The number 1 and the text "2" both arrive as text ids.
        QCOMPARE(fetched->first().sales, (QList<StoreFigures>{{u"1"_s, 100, 1000}, {u"2"_s, 50, 500}}));
        QCOMPARE(fetched->first().expenses, (QList<StoreExpense>{{u"0"_s, 10}}));
        // The mark is the clock's time as text, to the millisecond. Only the week's mark moves;
        // the year's stays empty.
        QCOMPARE(f.overview.weekSyncedAt().value(), u"2024-03-07T15:00:00.000"_s);
        QCOMPARE(f.overview.yearSyncedAt().value(), QString());

        const QJsonObject map = QCoro::waitFor(f.cache.read(u"overview.daily"_s)).toObject();
        // Seven fetched days and the older one.
        QCOMPARE(map.size(), 8);
        QCOMPARE(map.value(u"2024-02-01"_s).toObject(), older);
        // The cache holds the server's element unchanged, not a rebuilt one.
        QCOMPARE(map.value(u"2024-03-10"_s).toObject(), weekOf(ThisMonday).last().toObject());
        // Asked for by its Sunday, the week is the same one, with Sunday at position 6.
        const PeriodEntries cached = QCoro::waitFor(f.overview.cachedWeek(local(2024, 3, 10)));
        QVERIFY(std::ranges::all_of(cached, [](const auto &entry) { return entry.has_value(); }));
        QCOMPARE(cached.at(6)->key, u"2024-03-10"_s);
    }

    void fetchYearMergesIntoTheMonthlyCache()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({dataAnswer(yearOf(2024))});
        const auto fetched = QCoro::waitFor(f.overview.fetchYear(Now, true));
        QVERIFY(fetched);
        QCOMPARE(f.targets(), QStringList{u"/api/overview/monthly/2024-01-01/2025-01-02"_s});
        // The fetch returns all thirteen months the server sent, while cachedYear() below gives
        // just the twelve of the year.
        QCOMPARE(fetched->size(), 13);
        QVERIFY(!f.overview.yearSyncedAt().value().isEmpty());
        const QJsonObject map = QCoro::waitFor(f.cache.read(u"overview.monthly"_s)).toObject();
        QVERIFY(map.contains(u"03-2024"_s));
        QVERIFY(map.contains(u"01-2025"_s));
        const PeriodEntries cached = QCoro::waitFor(f.overview.cachedYear(Now));
        QCOMPARE(cached.size(), 12);
        QCOMPARE(cached.at(2)->key, u"03-2024"_s);
        // Position 11 is December; the extra January is in the cache but not in this list.
        QCOMPARE(cached.at(11)->date, local(2024, 12, 1));
    }

    void aFailedFetchChangesNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        // One scripted failure serves both requests, as the two notices at the end show.
        f.server.script({failure()});
        QVERIFY(!QCoro::waitFor(f.overview.fetchWeek(Now)));
        QVERIFY(!QCoro::waitFor(f.overview.fetchYear(Now)));
        QCOMPARE(f.overview.weekSyncedAt().value(), QString());
        QCOMPARE(f.overview.yearSyncedAt().value(), QString());
        QVERIFY(QCoro::waitFor(f.cache.read(u"overview"_s)).isNull());
        QCOMPARE(f.noticeTexts(), (QStringList{u"Something went wrong"_s, u"Something went wrong"_s}));
    }

    void firstOpeningWithAnEmptyCacheFollowsTheSyncMarks()
    {
        Fixture f;
        QVERIFY(f.ready());
        auto week = f.chart(PeriodChart::Period::Week);
        auto year = f.chart(PeriodChart::Period::Year);
        QVERIFY(f.quiet());
        QVERIFY(f.server.requests().isEmpty()); // opening reads the cache only
        QVERIFY(week->shownPeriod().isEmpty());
        QCOMPARE(week->totals().net(), 0.0);
        QCOMPARE(year->scale().maximum, 10000.0);

        // The page's quiet fetches: the charts follow their marks.
        f.server.script({dataAnswer(weekOf(ThisMonday)), dataAnswer(yearOf(2024))});
        QSignalSpy refreshing(&f.overview, &OverviewService::refreshingChanged);
        // Returns before the answers arrive, so refreshing is already true on the next line and
        // the rest has to be polled.
        f.overview.refreshCurrent();
        QVERIFY(f.overview.refreshing());
        QTRY_VERIFY(!f.overview.refreshing());
        QTRY_COMPARE(week->shownPeriod().size(), 7);
        // Twelve, not the thirteen that were fetched: the chart reads the year again from the
        // cache when the mark changes.
        QTRY_COMPARE(year->shownPeriod().size(), 12);
        QVERIFY(f.notices.notices.isEmpty()); // silent
        QCOMPARE(f.server.requests().size(), 2);
        // Thursday to Sunday lie ahead: their expenses do not count.
        QCOMPARE(week->totals().profit, 7 * 150.0);
        // Monday to Thursday count, 4 × 10 = 40. Thursday's entry is dated midnight, which is not
        // after Now at 15:00; Friday to Sunday are later and add 0.
        QCOMPARE(week->totals().expenses, 4 * 10.0);
        QCOMPARE(week->totals().cash, 7 * 1500.0);
        // Each month nets 21,000: the scale's second row.
        QCOMPARE(year->totals().profit, 12 * 21000.0);
        QCOMPARE(year->scale().maximum, 50000.0);
    }

    void anotherStoreIsResummedFromTheCacheWithoutARequest()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.cacheWeek(ThisMonday);
        auto week = f.chart(PeriodChart::Period::Week);
        QTRY_COMPARE(week->shownPeriod().size(), 7);
        QCOMPARE(week->totals().profit, 1050.0);

        f.stores.chooseStore(2);
        // 7 × 50. The figures are compared without waiting, so the new sum has to be there as soon
        // as chooseStore() returns.
        QCOMPARE(week->totals().profit, 350.0);
        QCOMPARE(week->totals().expenses, 0.0); // the organisation's expenses belong to no store
        f.stores.chooseStore(1);
        QCOMPARE(week->totals().profit, 700.0);
        QCOMPARE(week->totals().cash, 7000.0);
        // Lets pending work finish first, otherwise a late request would go unnoticed.
        QVERIFY(f.quiet());
        QVERIFY(f.server.requests().isEmpty());
    }

    // The week's range is Gregorian beside the tooltip's Ethiopian days: with the Ethiopian
    // months named as themselves it is marked, at once.
    void theRangeIsWrittenAgainWithOtherMonthNames()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QDate lastMonday = ThisMonday.addDays(-7);
        // A complete week in the cache keeps goTo() from needing a scripted answer.
        f.cacheWeek(lastMonday);
        auto week = f.chart(PeriodChart::Period::Week);
        QCoro::waitFor(week->goTo(Now.addDays(-7)));
        QCOMPARE(week->rangeText(), u"Feb 26, 2024 • Mar 03, 2024"_s);
        // Created after the navigation, so it counts only the change caused by the month names.
        QSignalSpy rewritten(week.get(), &PeriodChart::shownDateChanged);
        CurrentDateOptions::setMonthNames(EthiopianMonthNames::latin);
        // The month names are shared by the whole process. The guard restores them even when a
        // comparison fails and leaves the test early.
        const auto back = qScopeGuard([] { CurrentDateOptions::set({}); });
        QCOMPARE(rewritten.size(), 1);
        // Marked once, after the range; each end holds together where the line breaks.
        QCOMPARE(week->rangeText().replace(QChar(0x00A0), u' '), u"Feb 26, 2024 • Mar 03, 2024 GC"_s);
        // Splitting at the plain space gives three parts, because the spaces inside each date are
        // no-break ones.
        QCOMPARE(week->rangeText().split(u' '),
                 (QStringList{u"Feb\u00a026,\u00a02024"_s, u"•"_s, u"Mar\u00a003,\u00a02024\u00a0GC"_s}));
    }

    void aWeekWithAMissingDayShowsEmptyDaysThenTheFetchedWeek()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QDate lastMonday = ThisMonday.addDays(-7);
        // Position 3 is Thursday 29 February; one missing day makes the whole week incomplete.
        f.cacheWeek(lastMonday, 3);
        auto week = f.chart(PeriodChart::Period::Week);
        QList<qsizetype> published;
        QList<bool> emptyDays;
        // Subscribing reports the current value at once, which is the first 0 in the list below:
        // the current week is not cached, so nothing is shown yet. The subscription is declared
        // after the lists it fills and so ends before them.
        Subscription watching = week->shown().subscribe([&](const PeriodEntries &entries) {
            published.append(entries.size());
            emptyDays.append(!entries.isEmpty() && entries.first() && entries.first()->sales.isEmpty());
        });

        f.server.script({dataAnswer(weekOf(lastMonday))});
        QCoro::waitFor(week->goTo(Now.addDays(-7)));
        QCOMPARE(f.targets(), QStringList{u"/api/overview/weekly/2024-02-26/2024-03-03"_s});
        // Nothing, then seven placeholder days, then the fetched week. The placeholders have no
        // sales even for the days that are in the cache.
        QCOMPARE(published, (QList<qsizetype>{0, 7, 7}));
        QCOMPARE(emptyDays, (QList<bool>{false, true, false}));
        QCOMPARE(week->shownDate(), Now.addDays(-7));
        QCOMPARE(week->rangeText(), u"Feb 26, 2024 • Mar 03, 2024"_s);
        QVERIFY(!week->loading());

        // Once complete, the week comes from the cache alone; a failed fetch leaves the empty days.
        QCoro::waitFor(week->goTo(Now.addDays(-7)));
        QCOMPARE(f.server.requests().size(), 1);
        f.server.script({failure()});
        // A week earlier still, 19 to 25 February, with nothing cached.
        QCoro::waitFor(week->goTo(Now.addDays(-14)));
        QCOMPARE(week->shownPeriod().size(), 7);
        QVERIFY(week->shownPeriod().first()->sales.isEmpty());
        QCOMPARE(week->totals().net(), 0.0);
        QVERIFY(!week->loading());
    }

    // A day chosen in the date picker shows the week that holds it; a key that names no day
    // changes nothing.
    void aChosenDayShowsItsWeek()
    {
        Fixture f;
        QVERIFY(f.ready());
        auto week = f.chart(PeriodChart::Period::Week);
        const QDate lastMonday = ThisMonday.addDays(-7);
        f.server.script({dataAnswer(weekOf(lastMonday))});
        // Returns without waiting for the load, hence the polling below.
        week->showDay(lastMonday.addDays(2).toString(Qt::ISODate));
        QTRY_COMPARE(week->rangeText(), u"Feb 26, 2024 • Mar 03, 2024"_s);
        QCOMPARE(f.targets(), QStringList{u"/api/overview/weekly/2024-02-26/2024-03-03"_s});
        QCOMPARE(week->shownDay(), lastMonday.addDays(2).toString(Qt::ISODate));
        // Navigation is ignored while loading, so without this wait the unreadable key would be
        // dropped for that reason and prove nothing.
        QTRY_VERIFY(!week->loading());
        week->showDay(u"31/1/2017"_s);
        QVERIFY(f.quiet());
        QCOMPARE(week->shownDay(), lastMonday.addDays(2).toString(Qt::ISODate));
    }

    void refreshFetchesACompleteWeekAgain()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.cacheWeek(ThisMonday);
        auto week = f.chart(PeriodChart::Period::Week);
        QTRY_COMPARE(week->shownPeriod().size(), 7);
        QJsonArray changed = weekOf(ThisMonday);
        // Only Monday differs from the cached week, so its profit tells the new answer from the
        // cached one.
        changed[0] = dayElement(ThisMonday, {sale(1, 9000, 9000)});
        f.server.script({dataAnswer(changed)});
        // Without a date the shown date is used. Force is what causes the request, since the
        // cached week is complete.
        QCoro::waitFor(week->load({.force = true}));
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(week->slots().first().profit, 9000.0);
    }

    void theYearLoadsCachedOnlyWhenComplete()
    {
        Fixture f;
        QVERIFY(f.ready());
        QJsonObject map;
        for (const QJsonValue &month : yearOf(2024))
            map.insert(month.toObject().value(u"key"_s).toString(), month);
        // With May missing, eleven of the year's twelve months remain.
        map.remove(u"05-2024"_s);
        QCoro::waitFor(f.cache.write(u"overview.monthly"_s, map));
        auto year = f.chart(PeriodChart::Period::Year);
        QVERIFY(f.quiet());
        QVERIFY(year->shownPeriod().isEmpty()); // cache-only: an incomplete year is not shown

        f.server.script({dataAnswer(yearOf(2024))});
        // The default options allow a fetch, unlike the cache-only load on opening.
        QCoro::waitFor(year->load({}));
        QCOMPARE(f.server.requests().size(), 1);
        // The chart publishes the fetched answer as it came, thirteen months, but the slots stop
        // at December.
        QCOMPARE(year->shownPeriod().size(), 13);
        QCOMPARE(year->slots().size(), 12);

        // Complete now: the cache is enough; another year is fetched.
        QCoro::waitFor(year->load({}));
        QCOMPARE(f.server.requests().size(), 1);
        f.server.script({dataAnswer(yearOf(2023))});
        // Lands on 8 March 2023, since 29 February 2024 lies in between.
        QCoro::waitFor(year->goTo(Now.addDays(-365)));
        QCOMPARE(f.targets().last(), u"/api/overview/monthly/2023-01-01/2024-01-02"_s);
        QCOMPARE(year->rangeText(), u"2023"_s);
    }

    void anUnreadableAnswerLeavesThePeriodAsItWas()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.cacheWeek(ThisMonday);
        auto year = f.chart(PeriodChart::Period::Year);
        QJsonArray broken = yearOf(2024);
        // April's profit is text instead of a number, so reading the answer throws a ModelError
        // and the whole year is refused, not just that month.
        broken[3] = monthElement(2024, 4, {QJsonObject{{u"id"_s, 1}, {u"profit"_s, u"lots"_s}}});
        f.server.script({dataAnswer(broken)});
        QCoro::waitFor(year->load({.force = true}));
        QVERIFY(!year->loading());
        QVERIFY(year->shownPeriod().isEmpty());

        QJsonArray badDate = weekOf(ThisMonday);
        // Values taken from a JSON array are copies, so the changed day has to be put back.
        QJsonObject day = badDate[2].toObject();
        day.insert(u"date"_s, u"yesterday"_s);
        badDate[2] = day;
        auto week = f.chart(PeriodChart::Period::Week);
        QTRY_COMPARE(week->shownPeriod().size(), 7);
        f.server.script({dataAnswer(badDate)});
        QCoro::waitFor(week->load({.force = true}));
        QVERIFY(!week->loading());
        // The cached figures stay on show, 7 × 150.
        QCOMPARE(week->totals().profit, 1050.0);
    }

    void navigationIsIgnoredWhileLoading()
    {
        Fixture f;
        QVERIFY(f.ready());
        auto week = f.chart(PeriodChart::Period::Week);
        // The request is taken but not answered, which keeps the chart loading for the rest of the
        // test.
        f.server.script({FakeHttpServer::hang()});
        week->refresh();
        QTRY_VERIFY(week->loading());
        // Waits until the request has reached the server, so that the count below can grow only
        // through the navigation.
        QTRY_COMPARE(f.server.requests().size(), 1);
        week->previous();
        week->next();
        QVERIFY(f.quiet());
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(week->shownDate(), Now);
    }

    void maskAndTouch()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.cacheWeek(ThisMonday);
        auto week = f.chart(PeriodChart::Period::Week);
        QTRY_COMPARE(week->shownPeriod().size(), 7);
        week->toggleMask();
        // Position 1 of the header is the net, between the title and the cash.
        QCOMPARE(week->headerSpans().at(1).text, u"###"_s);
        QVERIFY(week->headerText().contains(u"#,###"_s));
        // Bars and tooltips stay readable while masked.
        week->touch(0);
        QVERIFY(week->tooltipVisible());
        // Monday's net, 150 - 10 = 140.
        QCOMPARE(week->tooltipSpans().first().text, u" 140\n"_s);
        QCOMPARE(week->tooltipTitle(), displayDateForTest(ThisMonday));
        // Past the seven bars; the index falls back to -1 and the tooltip goes away.
        week->touch(42);
        QCOMPARE(week->touchedIndex(), -1);
        QVERIFY(!week->tooltipVisible());
        week->toggleMask();
        // 1,050 profit less 40 expenses, those of Monday to Thursday.
        QCOMPARE(week->headerSpans().at(1).text, u"1,010"_s);
        // The same figures as one plain line for a screen reader, without markup.
        QVERIFY(week->headerAccessibleText().startsWith(u"Weekly Profit, 1,010, CASH • "_s));
        week->touch(0);
        QCOMPARE(week->tooltipAccessibleText(),
                 displayDateForTest(ThisMonday) + u", "_s + ChartRules::plainText(week->tooltipSpans()));
        QVERIFY(!week->tooltipAccessibleText().contains(u'<'));
    }

private:
    // Takes the expected title from the same rule the chart uses, so these checks cover which day
    // the chart picks; the wording is tested with the rules. The profit of 1 is just a filler.
    static QString displayDateForTest(QDate date)
    {
        return ChartRules::tooltipTitle(ChartRules::Period::week, {1, 0, 0, QDateTime(date, QTime(0, 0))});
    }
};

QTEST_GUILESS_MAIN(TestOverviewService)
#include "tst_overviewservice.moc"
