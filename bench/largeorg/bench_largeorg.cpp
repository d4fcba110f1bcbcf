// SPDX-License-Identifier: GPL-3.0-or-later
// The client over a large organisation's cache: 100,000 items and 20 stores of 15,000 stock
// rows each (300,000 rows, each with its store and its item, the item with its last sale, as
// the server sends them). The cache is written first; a second run of this program then opens
// it as the client does after a start, and measures, in wall-clock milliseconds:
// - the stock page from the cache, first for every store and then for each store in turn as it
//   is chosen: the time until the page shows the list and the longest time the UI thread went
//   without turning its event loop meanwhile;
// - the "Items" page from the cache, the same two figures, and a search keystroke over the
//   100,000 items (typed letter by letter, then erased) until the refiltered list is shown;
// - the resident memory of the client with each list shown.
// Then, in a third run, the whole client does the same on screen (offscreen, software
// rendering, signed in from the cache): the stock page of every store and of each store chosen
// in turn, the items page, and a keystroke in its search box until the next frame is drawn,
// delegates and all.
// The server is never answered: only the cache counts. Usage: bench_largeorg [stores]
// (default 20; fewer for a quick look).
#include "client/model/allocator.h"
#include "client/model/isodatetime.h"
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemservice.h"
#include "client/stock/itemsmodel.h"
#include "client/stock/stocklistmodel.h"
#include "client/stock/stockpagemodel.h"
#include "client/storage/cachestore.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/recordingnoticesink.h"

#ifdef OVRA_BENCH_PAGES
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"
#include "client/kit/secretfieldaccessible.h"
#include "client/net/connectivitywatcher.h"
#include "tests/support/pagedriver.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int itemCount = 100'000;
constexpr int rowsPerStore = 15'000;

const char *const words[] = {"Sugar",        "Rice",     "Teff flour", "Wheat flour",   "Pasta",    "Macaroni",
                             "Cooking oil",  "Salt",     "Lentils",    "Chickpeas",     "Coffee",   "Tea leaves",
                             "Milk powder",  "Biscuits", "Soft drink", "Bottled water", "Juice",    "Tomato paste",
                             "Sardines",     "Tuna",     "Eggs",       "Butter",        "Honey",    "Berbere",
                             "Shiro",        "Soap",     "Detergent",  "Toothpaste",    "Shampoo",  "Lotion",
                             "Matches",      "Candles",  "Batteries",  "Light bulb",    "Charcoal", "Kerosene",
                             "Exercise book"};
constexpr int wordCount = int(sizeof(words) / sizeof(words[0]));

QByteArray itemName(int id)
{
    return QByteArray(words[id % wordCount]) + ' ' + QByteArray::number(100 + id * 7 % 900) + "g #" +
           QByteArray::number(id);
}

QByteArray itemText(int id, bool withSale, int storeId)
{
    const QByteArray n = QByteArray::number(id);
    QByteArray text = R"({"id":)" + n + R"(,"name":")" + itemName(id) + R"(","description":)" +
                      (id % 10 == 0 ? QByteArray(R"("A **fine** thing")") : QByteArray("null")) + R"(,"minRestock":)" +
                      QByteArray::number(id % 20) +
                      R"(,"createdAt":"2023-05-06T07:08:09.000","updatedAt":"2024-05-06T07:08:09.000",)"
                      R"("is_active":true,"orgId":1)";
    if (withSale) {
        text += R"(,"sales":[{"id":)" + QByteArray::number(id * 20 + storeId) + R"(,"item_name":")" + itemName(id) +
                R"(","admin_name":"Abebe Kebede","quantity":2,"unit_price":150,"total_price":300,)"
                R"("unit_profit":29.5,"total_profit":59,"date":"2024-09-10T10:11:12.000",)"
                R"("created_at":"2024-09-10T10:11:12.345","note":null,"isDeleted":false,"deleteReason":null,)"
                R"("storeId":)" +
                QByteArray::number(storeId) + R"(,"itemsId":)" + n + R"(,"adminId":2,"orgId":1}])";
    }
    return text + '}';
}

QByteArray storeText(int id)
{
    return R"({"id":)" + QByteArray::number(id) + R"(,"name":"Store )" + QByteArray::number(id) +
           R"(","address":"Addis Ababa","type":")" + (id % 4 == 0 ? "Storage" : "Shop") +
           R"(","created_at":"2023-01-02T03:04:05.000","is_active":true,"orgId":1})";
}

QByteArray catalogueText()
{
    QByteArray text = "[";
    for (int id = 1; id <= itemCount; ++id) {
        if (id > 1)
            text += ',';
        text += itemText(id, false, 0);
    }
    return text + ']';
}

QByteArray storesText(int stores)
{
    QByteArray text = "[";
    for (int id = 1; id <= stores; ++id) {
        if (id > 1)
            text += ',';
        text += storeText(id);
    }
    return text + ']';
}

/// Newest first, the stores' rows interleaved as the server's order by `updated_at` has them;
/// each store holds its own 15,000 of the items.
QByteArray stockText(int stores)
{
    const int total = stores * rowsPerStore;
    QByteArray text = "[";
    text.reserve(qsizetype(total) * 1100);
    for (int row = 0; row < total; ++row) {
        const int storeId = 1 + row % stores;
        const int itemId = 1 + (row / stores + (storeId - 1) * 4999) % itemCount;
        const int minutes = total - row; // newest first
        const QByteArray updated = "2024-" + QByteArray::number(1 + minutes / 40000 % 12).rightJustified(2, '0') + '-' +
                                   QByteArray::number(1 + minutes / 1440 % 28).rightJustified(2, '0') + 'T' +
                                   QByteArray::number(minutes / 60 % 24).rightJustified(2, '0') + ':' +
                                   QByteArray::number(minutes % 60).rightJustified(2, '0') + ":00.000";
        if (row)
            text += ',';
        text += R"({"id":)" + QByteArray::number(row + 1) + R"(,"quantity":)" + QByteArray::number(row % 97) +
                R"(,"price":)" + QByteArray::number(120.5 + row % 13) + R"(,"updated_at":")" + updated +
                R"(","created_at":"2024-03-05T06:00:00.000","storeId":)" + QByteArray::number(storeId) +
                R"(,"itemId":)" + QByteArray::number(itemId) + R"(,"orgId":1,"store":)" + storeText(storeId) +
                R"(,"item":)" + itemText(itemId, row % 3 != 0, storeId) + '}';
    }
    return text + ']';
}

double residentMiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

/// Records the longest gap between two turns of the event loop while it runs.
class StallWatch
{
public:
    StallWatch()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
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
        return double(std::max(m_longest, m_clock.nsecsElapsed() - m_last)) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

/// Turns the event loop until `done` holds or `timeoutMs` pass, never sleeping in between, so
/// that the stall watch sees only the code under test.
bool turnUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// Lets the workers free what the last list left and hand it back, as the client does while
/// the user looks at the page, before memory is read.
void idle()
{
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figures
{
    std::vector<double> values;
    void add(double ms) { values.push_back(ms); }
    double median()
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values.at(values.size() / 2);
    }
    double max() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

int writeCache(const QString &folder, int stores)
{
    CacheStore cache(folder);
    if (!QCoro::waitFor(cache.open()))
        return 1;
    QElapsedTimer timer;
    timer.start();
    QByteArray stock = stockText(stores);
    const double stockMiB = stock.size() / 1048576.0;
    QCoro::waitFor(cache.writeJson(InventoryService::CacheKey, std::move(stock)));
    QCoro::waitFor(cache.writeJson(ItemService::ItemsKey, catalogueText()));
    QCoro::waitFor(cache.writeJson(u"stores"_s, storesText(stores)));
    // Signed in as the organisation's head, so that the client opens on its pages.
    QCoro::waitFor(cache.writeJson(
        u"current"_s, R"({"admin":{"id":1,"firstName":"Abebe","lastName":"Kebede","email":"head@bench.example",)"
                      R"("role":"Head","is_active":true,"orgId":1},"token":"bench"})"_ba));
    std::printf("cache: %d items, %d stores, %d stock rows (%.0f MiB of JSON), file %.0f MiB, written in %.1f s\n",
                itemCount, stores, stores * rowsPerStore, stockMiB,
                QFileInfo(folder + u'/' + CacheStore::fileName).size() / 1048576.0, timer.elapsed() / 1000.0);
    return 0;
}

int measure(const QString &folder, int stores)
{
    FakeHttpServer server;
    server.listen();
    // The server never answers: every figure is the cache's.
    server.script({FakeHttpServer::hang()});
    AccessToken token;
    RecordingNoticeSink notices;
    CacheStore cache(folder);
    if (!QCoro::waitFor(cache.open()))
        return 1;
    ApiClient api(server.baseUrl(), token, notices);
    StoreController storeController(api, cache);
    SessionController session(api, cache, token);
    AppClock clock([] { return QDateTime(QDate(2024, 9, 11), QTime(10, 0)); }, [] { return qint64(0); });
    InventoryService inventory(api, cache, storeController);
    ItemService items(api, cache);
    std::printf("resident at start                                        %8.0f MiB\n", residentMiB());

    // The stock page: every store's rows, then each store chosen in turn.
    Figures shown, stalls;
    double everyStoreShown = 0, everyStoreStall = 0, everyStoreResident = 0, oneStoreResident = 0;
    {
        StockPageModel page;
        page.setInventory(&inventory);
        page.setStores(&storeController);
        page.setSession(&session);
        page.setClock(&clock);
        if (!turnUntil([&] { return page.settled(); }, 10000))
            return 1;
        for (int store = 0; store <= stores; ++store) {
            const int before = page.list()->count();
            bool rebuilt = false;
            const auto connection = QObject::connect(&page, &StockPageModel::rebuilt, [&] { rebuilt = true; });
            StallWatch watch;
            QElapsedTimer timer;
            watch.start();
            timer.start();
            if (store == 0)
                QMetaObject::invokeMethod(
                    &page, [&page] { page.open(); }, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(
                    &storeController, [&storeController, store] { storeController.chooseStore(store); },
                    Qt::QueuedConnection);
            const int wanted = store == 0 ? stores * rowsPerStore : rowsPerStore;
            if (!turnUntil([&] { return rebuilt && page.list()->count() == wanted; }, 300000)) {
                std::fprintf(stderr, "the stock page never showed %d rows (it shows %d, had %d)\n", wanted,
                             page.list()->count(), before);
                return 1;
            }
            const double took = msSince(timer);
            const double stall = watch.stop();
            QObject::disconnect(connection);
            if (store == 0) {
                everyStoreShown = took;
                everyStoreStall = stall;
                idle();
                everyStoreResident = residentMiB();
            } else {
                shown.add(took);
                stalls.add(stall);
            }
        }
        idle();
        oneStoreResident = residentMiB();
        page.close();
    }
    std::printf("stock page, every store (%6d rows): shown after %8.1f ms, longest UI stall %6.1f ms, resident %5.0f "
                "MiB\n",
                stores * rowsPerStore, everyStoreShown, everyStoreStall, everyStoreResident);
    std::printf("stock page, each store chosen (%5d rows): shown after median %7.1f ms, max %7.1f ms\n", rowsPerStore,
                shown.median(), shown.max());
    std::printf("                                   longest UI stall median %7.1f ms, max %7.1f ms, resident %5.0f "
                "MiB\n",
                stalls.median(), stalls.max(), oneStoreResident);

    // The "Items" page, then a search typed and erased.
    {
        ItemsModel page(nullptr, [] { return QDate(2024, 9, 11); });
        page.setService(&items);
        page.setSession(&session);
        page.setStores(&storeController);
        StallWatch watch;
        QElapsedTimer timer;
        watch.start();
        timer.start();
        QMetaObject::invokeMethod(
            &page, [&page] { page.refresh(true); }, Qt::QueuedConnection);
        if (!turnUntil([&] { return page.count() == itemCount; }, 120000)) {
            std::fprintf(stderr, "the items page never showed the catalogue\n");
            return 1;
        }
        const double took = msSince(timer);
        const double stall = watch.stop();
        idle();
        std::printf("items page (%d items): shown after %8.1f ms, longest UI stall %6.1f ms, resident %5.0f MiB\n",
                    itemCount, took, stall, residentMiB());

        Figures keystroke;
        double keystrokeStall = 0;
        const QStringList typed{u"s"_s,    u"su"_s,  u"sug"_s, u"suga"_s, u"sugar"_s,
                                u"suga"_s, u"sug"_s, u"su"_s,  u"s"_s,    QString()};
        for (int round = 0; round < 5; ++round) {
            for (const QString &text : typed) {
                StallWatch strokeWatch;
                QElapsedTimer strokeTimer;
                strokeWatch.start();
                strokeTimer.start();
                QMetaObject::invokeMethod(
                    &page, [&page, text] { page.setSearch(text); }, Qt::QueuedConnection);
                // Shown: the model holds the rows the text selects.
                if (!turnUntil(
                        [&] {
                            if (page.search() != text)
                                return false;
                            if (text.isEmpty())
                                return page.count() == itemCount;
                            return page.count() > 0 && page.count() < itemCount &&
                                   page.itemAt(0).name->startsWith(text, Qt::CaseInsensitive);
                        },
                        60000)) {
                    std::fprintf(stderr, "the search for \"%s\" never showed\n", qPrintable(text));
                    return 1;
                }
                keystroke.add(msSince(strokeTimer));
                keystrokeStall = std::max(keystrokeStall, strokeWatch.stop());
            }
        }
        std::printf("search keystroke over %d items: shown after median %6.2f ms, max %6.2f ms, longest UI stall "
                    "%6.2f ms\n",
                    itemCount, keystroke.median(), keystroke.max(), keystrokeStall);
        idle();
        std::printf("resident with the items page shown                       %8.0f MiB\n", residentMiB());
    }
    return 0;
}

#ifdef OVRA_BENCH_PAGES
/// The whole client on screen over the cache.
class Pages : public PageDriver
{
public:
    int run(const QString &folder, int stores)
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        SecretFieldAccessible::install();
        QQuickStyle::setStyle(u"Material"_s);
        AppFonts::registerFamilies();
        FakeHttpServer server;
        server.listen();
        // Every call fails at once: the pages keep what the cache gave them.
        server.script({FakeHttpServer::close()});
        ClientApp client(ClientApp::Options{.documentsFolder = folder,
                                            .settleDelay = std::chrono::milliseconds(0),
                                            .apiBaseUrl = server.baseUrl(),
                                            .probes = QList<ConnectivityWatcher::Probe>{},
                                            .savedServerFile = folder + u"/server.conf"_s});
        if (!QCoro::waitFor(client.start()) || !client.window()) {
            std::fprintf(stderr, "the client did not start: %s\n", qPrintable(client.errorString()));
            return 1;
        }
        QQuickWindow *window = client.window();
        window->resize(1100, 860);
        if (!QTest::qWaitForWindowExposed(window))
            return 1;
        qint64 frames = 0;
        // How long the longest frame took from its sync to its swap: offscreen, the software
        // renderer draws on the UI thread, so each frame is part of that thread's stalls.
        QElapsedTimer frameClock;
        double longestFrame = 0;
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [&frameClock] { frameClock.start(); },
            Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            ++frames;
            if (frameClock.isValid())
                longestFrame = std::max(longestFrame, msSince(frameClock));
        });
        const auto nextFrame = [&](qint64 after) { return frames > after; };

        // Found once and then kept: a search of the whole tree on every turn of the event loop
        // would be a stall of this program's own.
        QHash<QString, QPointer<QQuickItem>> found;
        const auto named = [&](const char *name) -> QQuickItem * {
            QPointer<QQuickItem> &kept = found[QString::fromLatin1(name)];
            if (!kept)
                kept = item(window, QString::fromLatin1(name));
            return kept;
        };
        const auto listCount = [&](const char *name) {
            QQuickItem *list = named(name);
            return list ? list->property("count").toInt() : -1;
        };
        // The store of the first stock card, once the list has rows.
        const auto firstStore = [&]() -> QString {
            QQuickItem *list = named("stockList");
            auto *model = list ? list->property("model").value<QAbstractItemModel *>() : nullptr;
            return model && model->rowCount() > 0
                       ? model->data(model->index(0, 0), StockListModel::StoreNameRole).toString()
                       : QString();
        };
        // Opens a page, and then measures until its list, once `shown`, is drawn: the page's
        // own building, the same for any size of list, is printed apart.
        StallWatch watch;
        QElapsedTimer timer;
        const auto open = [&](const QString &location, const char *pageName, const std::function<bool()> &shown,
                              double &built, double &took, double &stall) {
            timer.start();
            client.router().go(location);
            if (!turnUntil([&] { return named(pageName) != nullptr; }, 60000))
                return false;
            built = msSince(timer);
            watch.start();
            longestFrame = 0;
            const qint64 before = frames;
            if (!turnUntil([&] { return shown() && nextFrame(before); }, 300000))
                return false;
            qint64 seen = frames;
            turnUntil([&] { return nextFrame(seen); }, 5000); // the frame with the rows in it
            took = msSince(timer);
            stall = watch.stop();
            return true;
        };

        // The stock page, every store's rows first.
        client.stores().chooseStore(StoreController::NoStore);
        double built = 0, took = 0, stall = 0;
        if (!open(
                u"/inventory"_s, "stockPage", [&] { return listCount("stockList") == stores * rowsPerStore; }, built,
                took, stall)) {
            std::fprintf(stderr, "the stock page never showed every store's rows (%d)\n", listCount("stockList"));
            return 1;
        }
        idle();
        std::printf("on screen: stock page, every store: page built in %6.1f ms, rows drawn after %8.1f ms, longest "
                    "UI stall since the page was built %6.1f ms (longest frame %5.1f ms), resident %5.0f MiB\n",
                    built, took, stall, longestFrame, residentMiB());
        Figures shown, stalls, frameTimes;
        for (int store = 1; store <= stores; ++store) {
            longestFrame = 0;
            watch.start();
            timer.start();
            client.stores().chooseStore(store);
            const QString name = u"Store "_s + QString::number(store);
            const qint64 before = frames;
            if (!turnUntil([&] { return listCount("stockList") == rowsPerStore && firstStore() == name; }, 300000) ||
                !turnUntil([&] { return nextFrame(before); }, 5000)) {
                std::fprintf(stderr, "store %d never showed\n", store);
                return 1;
            }
            const qint64 seen = frames;
            turnUntil([&] { return nextFrame(seen); }, 5000);
            shown.add(msSince(timer));
            stalls.add(watch.stop());
            frameTimes.add(longestFrame);
        }
        idle();
        std::printf("on screen: stock page, each store chosen: drawn after median %7.1f ms, max %7.1f ms\n",
                    shown.median(), shown.max());
        std::printf("           longest UI stall median %6.1f ms, max %6.1f ms (longest frame median %5.1f ms, max "
                    "%5.1f ms), resident %5.0f MiB\n",
                    stalls.median(), stalls.max(), frameTimes.median(), frameTimes.max(), residentMiB());

        // The items page, then a search typed and erased, each keystroke until its frame is drawn.
        if (!open(
                u"/items"_s, "itemsPage", [&] { return listCount("itemList") == itemCount; }, built, took, stall)) {
            std::fprintf(stderr, "the items page never showed the catalogue (%d)\n", listCount("itemList"));
            return 1;
        }
        idle();
        std::printf("on screen: items page: page built in %6.1f ms, rows drawn after %8.1f ms, longest UI stall since "
                    "the page was built %6.1f ms (longest frame %5.1f ms), resident %5.0f MiB\n",
                    built, took, stall, longestFrame, residentMiB());
        QQuickItem *search = named("itemSearch");
        if (!search)
            return 1;
        Figures keystroke, keystrokeFrames;
        const QStringList typed{u"s"_s,    u"su"_s,  u"sug"_s, u"suga"_s, u"sugar"_s,
                                u"suga"_s, u"sug"_s, u"su"_s,  u"s"_s,    QString()};
        for (int round = 0; round < 5; ++round) {
            for (const QString &text : typed) {
                // The frames of the last keystroke are over first.
                settleFrames(frames);
                const qint64 seen = frames;
                longestFrame = 0;
                timer.start();
                search->setProperty("text", text);
                if (!turnUntil([&] { return nextFrame(seen); }, 10000)) {
                    std::fprintf(stderr, "no frame after typing \"%s\"\n", qPrintable(text));
                    return 1;
                }
                keystroke.add(msSince(timer));
                keystrokeFrames.add(longestFrame);
            }
        }
        std::printf("on screen: search keystroke over %d items, to its frame: median %6.2f ms, max %6.2f ms (the frame "
                    "alone median %5.2f ms)\n",
                    itemCount, keystroke.median(), keystroke.max(), keystrokeFrames.median());
        idle();
        std::printf("on screen: resident with the items page shown            %8.0f MiB\n", residentMiB());
        return 0;
    }

private:
    /// Turns the event loop until no frame has come for 100 ms.
    static void settleFrames(const qint64 &frames)
    {
        for (;;) {
            const qint64 before = frames;
            QEventLoop loop;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
            if (frames == before)
                return;
        }
    }
};
#endif

} // namespace

int main(int argc, char *argv[])
{
    tuneAllocator(); // as the client does
    readLocalTimeZoneOnce();
#ifdef OVRA_BENCH_PAGES
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as it comes, through a pipe too
    const QStringList arguments = app.arguments();
    if (arguments.size() > 3 && arguments.at(1) == u"measure")
        return measure(arguments.at(2), arguments.at(3).toInt());
#ifdef OVRA_BENCH_PAGES
    if (arguments.size() > 3 && arguments.at(1) == u"pages")
        return Pages().run(arguments.at(2), arguments.at(3).toInt());
#endif

    const int stores = arguments.size() > 1 ? std::clamp(arguments.at(1).toInt(), 1, 20) : 20;
    QTemporaryDir folder;
    if (!folder.isValid() || writeCache(folder.path(), stores) != 0) {
        std::fprintf(stderr, "cannot write the cache\n");
        return 1;
    }
    // A fresh process, as after a start: nothing of the writing stays in memory.
    QStringList runs{u"measure"_s};
#ifdef OVRA_BENCH_PAGES
    runs.append(u"pages"_s);
#endif
    for (const QString &what : runs) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(app.applicationFilePath(), {what, folder.path(), QString::number(stores)});
        run.waitForFinished(-1);
        if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            return 1;
    }
    return 0;
}
