// SPDX-License-Identifier: GPL-3.0-or-later
// A day of 5,000 sales (two shops, each sale with its store, item and seller, as the server
// sends them) cached under "sales.<day>", then what the user waits for on the UI thread:
// the dashboard's summary, the "Records" and "Combined" tabs built from the cache, and one
// search keystroke in "Records". Prints the best of several rounds of this thread's CPU time
// for each UI-thread step, beside the cache read on the store's worker and the decoding on a
// pool thread. The goal: a keystroke within one 16 ms frame, no UI-thread step over 16 ms.
// Run: $build/bench/sales/ovra_sales_client_bench [sales] (default 5000).
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/net/noticesink.h"
#include "client/sales/daydashboardmodel.h"
#include "client/sales/daysummary.h"
#include "client/sales/salelistmodel.h"
#include "client/sales/salesservice.h"
#include "client/sales/salestotalsmodel.h"
#include "client/shop/storecontroller.h"
#include "client/storage/cachestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 9;
// Names the cache entry that is written and read below. daySales spells the same date in its time
// texts, so change both together.
const QDate Day(2024, 9, 11);

// ApiClient takes a notice sink, and this one drops what it is given. The co_return makes
// hapticPulses a coroutine that is already finished, so a caller awaiting it goes straight on.
class SilentNotices : public NoticeSink
{
public:
    void showNotice(const QString &, ToastTypes, std::optional<std::chrono::milliseconds>) override {}
    QCoro::Task<> hapticPulses(int) override { co_return; }
};

// Every field follows from the index and the count, with nothing random, so two runs with the same
// count work on the same list.
QJsonArray daySales(int count)
{
    static const QStringList names{u"Sugar 1kg"_s, u"Teff flour 5kg"_s, u"Cooking oil 3L"_s, u"Pasta 500g"_s,
                                   u"Rice 2kg"_s,  u"Lentils 1kg"_s,    u"Soap bar"_s,       u"Coffee 250g"_s,
                                   u"Salt 1kg"_s,  u"Spaghetti"_s,      u"Shampoo"_s,        u"Tea leaves"_s};
    QJsonArray sales;
    for (int i = 0; i < count; ++i) {
        // There are 60 items over 12 names, told apart by the number at the end. Sale 75 is item
        // 15, "Pasta 500g 15", in store 2 with seller 2. As 60 divides by both 2 and 3, an item
        // stays with one store and one seller throughout the day.
        const int item = i % 60;
        const int store = 1 + i % 2;
        const int seller = 2 + i % 3;
        const QString name = names.at(item % names.size()) + u' ' + QString::number(item);
        // Hours run from 8 to 19 in step with the index, while minutes and seconds wrap on their
        // own, so the list is not in strict time order within an hour. Sale 2500 of 5000 gets 8 +
        // 6 = 14 hours, 357 % 60 = 57 minutes, 40 seconds and 500 ms: "2024-09-11T14:57:40.500".
        const QString time = u"2024-09-11T%1:%2:%3.%4"_s.arg(8 + (i * 12 / count), 2, 10, QChar(u'0'))
                                 .arg((i / 7) % 60, 2, 10, QChar(u'0'))
                                 .arg(i % 60, 2, 10, QChar(u'0'))
                                 .arg(i % 1000, 3, 10, QChar(u'0'));
        const double quantity = 1 + i % 5;
        // Prices go from 45.5 to 192.5 in steps of 12.25. Such quarters are exact in a double, so
        // the totals carry no rounding error.
        const double price = 45.5 + (i % 13) * 12.25;
        // One sale in 50 is marked deleted, 100 in the default day. Their indexes are even, so
        // they all fall in store 1, the shop that the single-shop steps ask for.
        sales.append(QJsonObject{
            {u"id"_s, 100000 + i},
            {u"item_name"_s, name},
            {u"admin_name"_s, u"Seller %1"_s.arg(seller)},
            {u"quantity"_s, quantity},
            {u"unit_price"_s, price},
            {u"total_price"_s, quantity * price},
            {u"unit_profit"_s, 6.5},
            {u"total_profit"_s, quantity * 6.5},
            {u"date"_s, time},
            {u"created_at"_s, time},
            {u"note"_s, i % 9 == 0 ? QJsonValue(u"paid by bank transfer"_s) : QJsonValue()},
            {u"isDeleted"_s, i % 50 == 0},
            {u"deleteReason"_s, QJsonValue()},
            {u"storeId"_s, store},
            {u"itemsId"_s, 300 + item},
            {u"adminId"_s, seller},
            {u"orgId"_s, 1},
            {u"store"_s, QJsonObject{{u"id"_s, store},
                                     {u"name"_s, store == 1 ? u"Central Shop"_s : u"Riverside Shop"_s},
                                     {u"address"_s, u"Churchill Ave"_s},
                                     {u"type"_s, u"Shop"_s},
                                     {u"created_at"_s, u"2024-01-04T08:00:00.000"_s},
                                     {u"is_active"_s, true},
                                     {u"orgId"_s, 1}}},
            {u"item"_s, QJsonObject{{u"id"_s, 300 + item},
                                    {u"name"_s, name},
                                    {u"description"_s, QJsonValue()},
                                    {u"minRestock"_s, 5},
                                    {u"createdAt"_s, u"2024-01-04T08:00:00.000"_s},
                                    {u"updatedAt"_s, u"2024-01-04T08:00:00.000"_s},
                                    {u"is_active"_s, true},
                                    {u"orgId"_s, 1}}},
            {u"admin"_s, QJsonObject{{u"id"_s, seller},
                                     {u"first_name"_s, u"Seller"_s},
                                     {u"last_name"_s, QString::number(seller)},
                                     {u"phonenumber"_s, u"091100000%1"_s.arg(seller)},
                                     {u"email"_s, u"seller%1@demo.example"_s.arg(seller)},
                                     {u"role"_s, u"Employee"_s},
                                     {u"created_at"_s, u"2024-01-04T08:00:00.000"_s},
                                     {u"updated_at"_s, u"2024-01-04T08:00:00.000"_s},
                                     {u"is_active"_s, true},
                                     {u"orgId"_s, 1},
                                     {u"registererId"_s, 1}}},
        });
    }
    return sales;
}

// Counts only the calling thread: time spent blocked, or work done on another thread, does not
// show here. Steps that wait for other threads therefore need a wall clock as well.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs the work nine times, side effects included, so it must be repeatable. Objects local to the
// work are destroyed before the clock is read again, so their clean-up is part of the figure.
double best(const std::function<void()> &work)
{
    double fastest = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const double start = cpuMilliseconds();
        work();
        fastest = std::min(fastest, cpuMilliseconds() - start);
    }
    return fastest;
}

/// What a list view asks for first: the texts of the cards on one screen.
int touchVisibleRows(const QAbstractItemModel &model)
{
    // The summed text lengths go into the caller's checksum, which gives the fetched data a use.
    // An empty model yields 0.
    int size = 0;
    const QList<int> roles = model.roleNames().keys();
    for (int row = 0; row < std::min(model.rowCount(), 12); ++row) {
        for (int role : roles)
            size += model.index(row, 0).data(role).toString().size();
    }
    return size;
}

// Marks only times strictly above 16 ms. Worker and pool figures are printed without this
// function, since the frame limit applies to the UI thread alone.
void line(const char *what, double ms)
{
    std::printf("%-58s %8.2f ms%s\n", what, ms, ms > 16 ? "  (over one frame)" : "");
}

} // namespace

int main(int argc, char **argv)
{
    // QCoro::waitFor spins an event loop, which needs the application object to exist first.
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1, so a mistyped argument gives a
    // day of one sale, not the default.
    const int count = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5000;

    // Declared before the cache, so it is destroyed after it: the folder is removed only once the
    // store using it is gone.
    QTemporaryDir documents(QDir::currentPath() + u"/sales-bench-XXXXXX"_s);
    AccessToken token;
    SilentNotices notices;
    ApiClient api(QUrl(u"http://127.0.0.1:9/api"_s), token, notices);
    CacheStore cache(documents.path());
    if (!QCoro::waitFor(cache.open()))
        return 1;
    StoreController stores(api, cache);
    SalesService sales(api, cache, stores);
    const QJsonArray cached = daySales(count);
    // Stored under the service's own key, so that its cached reads find it, and awaited, so that
    // the write is over before the first read is timed.
    QCoro::waitFor(cache.write(SalesService::cacheKey(Day), cached));
    qint64 checksum = 0;

    // The cache read runs on the store's worker and the decoding on a pool thread; the UI
    // thread only waits for them. What it spends meanwhile is measured as its own CPU time.
    double readWall = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        checksum += QCoro::waitFor(cache.read(SalesService::cacheKey(Day))).toArray().size();
        readWall = std::min(readWall, timer.nsecsElapsed() / 1e6);
    }
    const QJsonValue value = cached;
    // Called directly on this thread, so that its CPU clock can see the decoding that the client
    // leaves to a pool thread.
    const double decodeStore = best([&] { checksum += SalesService::readSales(value, 1).size(); });
    const double decodeAll = best([&] { checksum += SalesService::readSales(value, std::nullopt).size(); });
    // Decoded once outside the timed work, so the steps below that start from ready lists do not
    // pay for it.
    const QList<Sale> all = SalesService::readSales(value, std::nullopt);
    const QList<Sale> storeOne = SalesService::readSales(value, 1);

    double dashboardWall = 1e300;
    // Two clocks cover the same work: best returns this thread's CPU time, while the inner timer
    // also counts the waiting. Each keeps its own minimum, so the two figures may come from
    // different rounds.
    const double dashboard = best([&] {
        QElapsedTimer timer;
        timer.start();
        const QList<Sale> day = QCoro::waitFor(sales.cachedDaySales(Day, 1));
        const DaySummary figures = DaySummary::of(DaySummary::shownSales(day));
        checksum += figures.types + figures.percentageText().size();
        dashboardWall = std::min(dashboardWall, timer.nsecsElapsed() / 1e6);
    });
    const double summary = best([&] {
        const DaySummary figures = DaySummary::of(DaySummary::shownSales(storeOne));
        checksum += figures.types + figures.percentageText().size();
    });

    // What the dashboard does with each list it publishes: shown sales, sums, sellers, two cards.
    DayDashboardModel board;
    // The counts, sellers and cards are read inside the timed work, so anything the model puts off
    // until it is asked is counted too.
    const double publish = best([&] {
        board.dayList().set(storeOne);
        checksum += board.salesCount() + board.sellers().size() + touchVisibleRows(*board.latest());
    });

    // Holds the one shop's list, while the tabs are opened with the sales of both. Declared
    // outside the rounds, it outlives each model opened with it.
    ObservableValue<QList<Sale>> dayList(storeOne);
    const double recordsFromCache = best([&] {
        SaleListModel records(SaleListModel::Kind::Records);
        records.open(QCoro::waitFor(sales.cachedDaySalesAll(Day)), dayList);
        checksum += records.count() + touchVisibleRows(records);
    });
    // Same as the step before but with the list already decoded, so the difference between the two
    // is what fetching it costs this thread.
    const double recordsTab = best([&] {
        SaleListModel records(SaleListModel::Kind::Records);
        records.open(all, dayList);
        checksum += records.count() + touchVisibleRows(records);
    });
    const double combinedTab = best([&] {
        SalesTotalsModel combined(SalesTotalsModel::Kind::Combined);
        combined.setHead(true);
        combined.open(all, dayList);
        checksum += combined.count() + touchVisibleRows(combined);
    });

    SaleListModel fresh(SaleListModel::Kind::Records);
    fresh.open(all, dayList);
    // Timed once, not as a best of nine, because a model has only one first search. Building and
    // opening the model stay outside the figure.
    const double firstKeystroke = [&] {
        const double start = cpuMilliseconds();
        fresh.search(u"s"_s);
        checksum += fresh.count() + touchVisibleRows(fresh);
        return cpuMilliseconds() - start;
    }();
    // Types up to "sug", deletes back to nothing, then starts on another letter, so the search
    // narrows, widens and is cleared.
    const QStringList keystrokes{u"s"_s, u"su"_s, u"sug"_s, u"su"_s, u"s"_s, QString(), u"r"_s};
    double keystroke = 0;
    for (const QString &text : keystrokes) {
        // Takes the best time of each text, then the largest of those: bests of 2, 3 and 1 ms
        // would give 3.
        keystroke = std::max(keystroke, best([&] {
                                 fresh.search(text);
                                 checksum += fresh.count() + touchVisibleRows(fresh);
                             }));
    }

    std::printf("a day of %d sales (%lld of one shop), best of %d rounds\n", count, qlonglong(storeOne.size()), rounds);
    std::printf("%-58s %8.2f ms\n", "worker: cache read, whole document (wall)", readWall);
    std::printf("%-58s %8.2f ms\n", "pool: decode the shop's sales (CPU)", decodeStore);
    std::printf("%-58s %8.2f ms\n", "pool: decode every store's sales (CPU)", decodeAll);
    std::printf("%-58s %8.2f ms\n", "dashboard from the cache, read to summary (wall)", dashboardWall);
    line("UI: dashboard from the cache, read to summary", dashboard);
    line("UI: of which the summary (shown sales, sums)", summary);
    line("UI: dashboard model takes a day list (sums, sellers)", publish);
    line("UI: Records tab from the cache, first screen of cards", recordsFromCache);
    line("UI: of which building the tab from decoded sales", recordsTab);
    line("UI: Combined tab from decoded sales, first screen", combinedTab);
    line("UI: first search keystroke (names lower-cased once)", firstKeystroke);
    line("UI: slowest later search keystroke", keystroke);
    // Goes to stderr, so that redirected standard output holds only the figures.
    std::fprintf(stderr, "checksum %lld\n", qlonglong(checksum));
    return 0;
}
