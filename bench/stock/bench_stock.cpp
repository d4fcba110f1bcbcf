// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the stock page over 20,000 stock rows in 3 stores: each stage of building its list
// from the cache (the cache read, decoding the rows, sorting and summing them, handing them
// to the list model), the whole refresh as the page runs it with the longest time the UI
// thread went without turning its event loop meanwhile, and a search keystroke to the
// refiltered, sorted list. Prints medians and maxima in milliseconds.
// Usage: bench_stock [runs] (default 15).
#include "client/model/allocator.h"
#include "client/model/isodatetime.h"
#include "client/model/listdecoder.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/stock/stocklistmodel.h"
#include "client/stock/stockpagemodel.h"
#include "client/stock/stocksnapshot.h"
#include "tests/support/clientharness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Fills the cache once with generated rows, then takes three sets of timings from it. The first
// calls each stage of building the list straight from main, the second drives a real
// StockPageModel through the event loop, and the third types into a filled StockListModel. Every
// timing goes into a Figures object, and the report is printed only at the end. The cache write
// must come before any measurement, since all three sets start from that entry.
constexpr int RowCount = 20'000;

// Builds the rows from the index alone, so every run of the program measures the same data.
// Because 18 words divide evenly by 3 stores, a word stays in one store: rows 0 and 18 are "Sugar
// 0" and "Sugar 1", both in store 1.
QJsonArray stockRows()
{
    static const QStringList words{u"Sugar"_s,   u"Rice"_s,   u"Teff"_s,  u"Pasta"_s, u"Oil"_s,    u"Salt"_s,
                                   u"Lentils"_s, u"Coffee"_s, u"Tea"_s,   u"Milk"_s,  u"Soap"_s,   u"Honey"_s,
                                   u"Berbere"_s, u"Shiro"_s,  u"Juice"_s, u"Water"_s, u"Butter"_s, u"Eggs"_s};
    QJsonArray rows;
    for (int i = 0; i < RowCount; ++i) {
        // Stores 1 and 2 get 6,667 rows each and store 3 gets 6,666.
        const int storeId = 1 + i % 3;
        const QString name = words.at(i % words.size()) + u' ' + QString::number(i / words.size());
        const QJsonObject store{
            {u"id"_s, storeId},     {u"name"_s, u"Store %1"_s.arg(storeId)},         {u"address"_s, u"Bole"_s},
            {u"type"_s, u"Shop"_s}, {u"created_at"_s, u"2024-01-04T05:00:00.000"_s}, {u"is_active"_s, true},
            {u"orgId"_s, 1}};
        const QJsonObject sale{{u"id"_s, i},
                               {u"item_name"_s, name},
                               {u"unit_price"_s, 110},
                               {u"quantity"_s, 2},
                               {u"date"_s, u"2024-03-%1T07:10:00.000"_s.arg(1 + i % 28, 2, 10, QChar(u'0'))}};
        const QJsonObject item{{u"id"_s, i},
                               {u"name"_s, name},
                               {u"description"_s, QJsonValue()},
                               {u"minRestock"_s, 5 + i % 15},
                               {u"createdAt"_s, u"2024-01-04T05:00:00.000"_s},
                               {u"updatedAt"_s, u"2024-01-04T05:00:00.000"_s},
                               {u"is_active"_s, true},
                               {u"orgId"_s, 1},
                               {u"sales"_s, QJsonArray{sale}}};
        // Quantities run from 0 to 399 against a minRestock of 5 to 19, so rows fall on both sides
        // of it: row 400 has 0 against 15, row 399 has 399 against 14. Days stop at 28 and are
        // padded to two digits, as are the hours: row 30 is updated at 2024-03-03T06:10.
        rows.append(QJsonObject{
            {u"id"_s, i},
            {u"quantity"_s, i % 400},
            {u"price"_s, 45.5 + i % 97},
            {u"updated_at"_s,
             u"2024-03-%1T%2:10:00.000"_s.arg(1 + i % 28, 2, 10, QChar(u'0')).arg(i % 24, 2, 10, QChar(u'0'))},
            {u"created_at"_s, u"2024-01-04T05:00:00.000"_s},
            {u"storeId"_s, storeId},
            {u"itemId"_s, i},
            {u"orgId"_s, 1},
            {u"store"_s, store},
            {u"item"_s, item}});
    }
    return rows;
}

// Collects the timings of one measured step, in milliseconds.
struct Figures
{
    std::vector<double> values;
    void add(double ms) { values.push_back(ms); }
    // Sorts the values in place, which is why it can't be const. An even count gives the upper of
    // the two middle values: index 2 of 4. No values give 0.
    double median()
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values.at(values.size() / 2);
    }
    double max() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

// Goes through nanoseconds to keep fractions of a millisecond, which elapsed() would cut off.
double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void print(const char *what, Figures &figures)
{
    std::printf("%-58s median %8.2f ms   max %8.2f ms\n", what, figures.median(), figures.max());
}

/// Records the longest gap between two turns of the event loop while it runs.
class StallWatch
{
public:
    StallWatch()
    {
        // A zero interval makes the timer fire on each turn of the event loop, so the time between
        // two ticks is the time the loop was held up.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    // Resets the figures, so that m_last = 0 means the moment the clock started and the wait for
    // the first tick counts as a gap too.
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        // The gap still open since the last tick counts as well. With ticks at 2, 5 and 40 ms and
        // a stop at 43 ms, the result is 35 ms; a stop at 90 ms would give 50 ms.
        return double(std::max(m_longest, m_clock.nsecsElapsed() - m_last)) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

/// Turns the event loop until `done` holds or `timeoutMs` pass. QTest::qWaitFor sleeps 10 ms
/// between its turns, which the stall watch would count as the page's own stall.
bool turnUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Sleeps while nothing is pending, so the timeout is looked at again only after some event
        // arrives. A running StallWatch keeps such events coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    tuneAllocator(); // as the client does
    readLocalTimeZoneOnce();
    QCoreApplication app(argc, argv);
    // Text that isn't a number parses as 0 and is raised to 1 run; the default of 15 applies only
    // without an argument.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    ClientHarness harness;
    if (!harness.ready()) {
        std::fprintf(stderr, "cannot open a cache\n");
        return 1;
    }
    StoreController stores(harness.api, harness.cache);
    SessionController session(harness.api, harness.cache, harness.token);
    // A fixed time, on the same day as the one given to StockSnapshot::build below, keeps the
    // results independent of the day the benchmark runs.
    AppClock clock([] { return QDateTime(QDate(2024, 3, 20), QTime(10, 0)); }, [] { return qint64(0); });
    InventoryService inventory(harness.api, harness.cache, stores);

    const QJsonArray rows = stockRows();
    QCoro::waitFor(harness.cache.write(InventoryService::CacheKey, rows));
    std::printf("%d stock rows in 3 stores, %d runs\n", RowCount, runs);

    Figures read, decodeAll, decodeOne, build, modelSet, refreshAll, stallAll, refreshOne, stallOne;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // waitFor returns once the task has finished, so the figure is the whole wait as the
        // caller sees it.
        const QByteArray cached = QCoro::waitFor(harness.cache.readJson(InventoryService::CacheKey));
        read.add(msSince(timer));

        timer.restart();
        const auto all = ListDecoder::decode<Inventory>(cached);
        decodeAll.add(msSince(timer));
        timer.restart();
        // Decodes all 20,000 rows again and then drops those of the other stores, leaving 6,667.
        // Compared with the figure above, it shows what the filtering adds.
        auto one = ListDecoder::decode<Inventory>(cached);
        one->removeIf([](const Inventory &row) { return row.storeId != 2; });
        decodeOne.add(msSince(timer));

        timer.restart();
        auto snapshot = std::make_shared<const StockSnapshot>(StockSnapshot::build(*all, QDate(2024, 3, 20)));
        build.add(msSince(timer));

        // A new model in each run means setRows always fills an empty list.
        StockListModel list;
        QList<int> order(snapshot->entries.size());
        // The order is simply 0, 1, 2 and so on, and is prepared before the timer restarts so that
        // it isn't measured.
        std::iota(order.begin(), order.end(), 0);
        timer.restart();
        list.setRows(snapshot, order);
        modelSet.add(msSince(timer));
    }

    // The page's own refresh from the cache (no server call), every store and then one store.
    for (const qint64 chosen : {qint64(-1), qint64(2)}) {
        // -1 stands for every store here, and its figures go to the "All" sets below; store 2 is
        // the one kept in the decoding stage above.
        stores.chooseStore(chosen);
        for (int run = 0; run < runs; ++run) {
            // A new page for each run, so that no list from the run before can satisfy the wait
            // below.
            StockPageModel page;
            page.setInventory(&inventory);
            page.setStores(&stores);
            page.setSession(&session);
            page.setClock(&clock);
            // A settled empty list first, so only the refresh is measured.
            if (!QTest::qWaitFor([&] { return page.settled(); })) {
                std::fprintf(stderr, "the empty list was never built\n");
                return 1;
            }
            StallWatch watch;
            QElapsedTimer timer;
            // Serves as a flag: the rebuilt signal sets it to -1, a value no row count has.
            int before = page.list()->count();
            QObject::connect(&page, &StockPageModel::rebuilt, [&] { before = -1; });
            // Started before open() is posted. The queued call then runs inside turnUntil, so
            // whatever open() does on this thread shows up as a gap between ticks.
            watch.start();
            timer.start();
            // Force off: the cache answers, as when the chosen store changes.
            QMetaObject::invokeMethod(
                &page, [&page] { page.open(); }, Qt::QueuedConnection);
            // Both conditions are needed: a rebuild alone could still have left the list empty.
            if (!turnUntil([&] { return before == -1 && page.list()->count() > 0; }, 60000)) {
                std::fprintf(stderr, "the page never showed the cached list\n");
                return 1;
            }
            const double total = msSince(timer);
            const double stall = watch.stop();
            (chosen < 0 ? refreshAll : refreshOne).add(total);
            (chosen < 0 ? stallAll : stallOne).add(stall);
            page.close();
        }
    }

    // Keystrokes: typing "sugar 1" letter by letter, then clearing, on every store's rows.
    Figures keystroke;
    {
        // Reading, decoding and filling happen once, outside the timers; only setSearch is
        // measured.
        const QByteArray cached = QCoro::waitFor(harness.cache.readJson(InventoryService::CacheKey));
        auto snapshot = std::make_shared<const StockSnapshot>(
            StockSnapshot::build(*ListDecoder::decode<Inventory>(cached), QDate(2024, 3, 20)));
        QList<int> order(snapshot->entries.size());
        std::iota(order.begin(), order.end(), 0);
        StockListModel list;
        list.setRows(snapshot, order);
        const QString typed = u"sugar 1"_s;
        for (int run = 0; run < runs; ++run) {
            // Searches for "s", "su" and so on up to "sugar 1": 7 timings, and clearing makes 8
            // per run, or 120 with the default 15 runs.
            for (int length = 1; length <= typed.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                list.setSearch(typed.left(length));
                keystroke.add(msSince(timer));
            }
            QElapsedTimer timer;
            timer.start();
            // Also puts the search back to empty, so that each run starts from the same state.
            list.setSearch(QString());
            keystroke.add(msSince(timer));
        }
    }

    print("cache read (worker thread)", read);
    print("decode every store's rows (worker thread)", decodeAll);
    print("decode every store's rows, keep one's (worker thread)", decodeOne);
    print("sort, mark and sum the rows (worker thread)", build);
    print("hand the rows to the list model (UI thread)", modelSet);
    print("page refresh from the cache, every store (wall)", refreshAll);
    print("  longest UI-thread stall meanwhile", stallAll);
    print("page refresh from the cache, one store (wall)", refreshOne);
    print("  longest UI-thread stall meanwhile", stallOne);
    print("search keystroke to the refiltered, sorted list", keystroke);
    return 0;
}
