// SPDX-License-Identifier: GPL-3.0-or-later
// How long the UI thread stalls while a 20,000-row stock list is read from the cache store
// and decoded into records, the way a list screen opens: once as the services do it today
// (read a QJsonValue, then Inventory::fromJson for each row on the UI thread) and once through
// CacheStore::readJson and ListDecoder::decodeInBackground. A 1 ms timer on the UI thread
// stamps every turn of its event loop; the longest gap between two stamps is the stall. Two
// baselines show what the machine adds: no work at all, and a worker busy with no UI work.
// The UI thread's own CPU time is printed too (the 1 ms timer alone costs some of it), since
// on a loaded machine a stall may come from other processes rather than from the UI thread.
// Each run also replaces the list shown before, whose records are freed on the UI thread as
// a screen's would be, or handed to ListDecoder::releaseInBackground. Prints medians over the runs, and the same
// measure with no work at all (the machine's own jitter). Usage: bench_liststall [runs] (default 7); the cache file is
// made in a temporary folder under the current directory. The last column is the longest stall
// of any single run.
//
// When the test fixtures are built (OVRA_FETCH_STALL), the same list also comes from a scripted
// server on a thread of its own, wrapped in the server's envelope, and goes into records and the
// cache: as fetches did before (ApiClient::get parses the answer on the UI thread, then the rows
// are read from the QJsonValue, there or on a pool thread, and the value cached) and as they do
// now (ApiClient::getText, ListDecoder on a pool thread, the member text cached as it came).
#include "bench/records/stocklist.h"
#include "client/model/allocator.h"
#include "client/model/inventory.h"
#include "client/model/isodatetime.h"
#include "client/model/listdecoder.h"
#include "client/storage/cachestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#ifdef OVRA_FETCH_STALL
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/recordingnoticesink.h"

#include <QThread>
#endif

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <time.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// Stamps every turn of the event loop through a 1 ms timer and keeps the longest gap.
class StallWatch
{
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { stamp(); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    /// The longest gap in ms, counting the one up to now.
    double stop()
    {
        stamp();
        m_timer.stop();
        return double(m_longest) / 1e6;
    }
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

private:
    void stamp()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

const QString key = u"inventory"_s;

QCoro::Task<> throughQJsonValue(CacheStore &store, QList<Inventory> &shown)
{
    // Each awaited task is named first: g++ 12 mishandles temporaries inside a co_await expression.
    auto read = store.read(key);
    const QJsonValue cached = co_await read;
    QList<Inventory> rows;
    const QJsonArray array = cached.toArray();
    rows.reserve(array.size());
    for (const QJsonValue &element : array)
        rows.append(Inventory::fromJson(element.toObject()));
    shown = std::move(rows);
}

QCoro::Task<> throughListDecoder(CacheStore &store, QList<Inventory> &shown, bool releaseInBackground)
{
    auto read = store.readJson(key);
    QByteArray text = co_await read;
    auto decoding = ListDecoder::decodeInBackground<Inventory>(std::move(text));
    ListDecoder::Decoded<Inventory> decoded = co_await decoding;
    QList<Inventory> old = std::exchange(shown, std::move(decoded.records).value_or(QList<Inventory>{}));
    if (releaseInBackground)
        ListDecoder::releaseInBackground(std::move(old));
}

#ifdef OVRA_FETCH_STALL
QList<Inventory> rowsOf(const QJsonValue &data)
{
    QList<Inventory> rows;
    const QJsonArray array = data.toArray();
    rows.reserve(array.size());
    for (const QJsonValue &element : array)
        rows.append(Inventory::fromJson(element.toObject()));
    return rows;
}

/// The fetch as the services did it: the answer parsed on the UI thread, the rows read there
/// or on a pool thread, the parsed value handed to the cache.
QCoro::Task<> fetchParsed(ApiClient &api, CacheStore &store, QList<Inventory> &shown, bool rowsOnPool)
{
    auto request = api.get(u"/inventory"_s, true);
    const ApiResult result = co_await request;
    if (rowsOnPool) {
        auto reading = QtConcurrent::run([data = result.data] { return rowsOf(data); });
        shown = co_await reading;
    } else {
        shown = rowsOf(result.data);
    }
    auto written = store.write(key, result.data);
    co_await written;
}

/// The fetch as the services do it now: nothing of the answer parsed on the UI thread.
QCoro::Task<> fetchText(ApiClient &api, CacheStore &store, QList<Inventory> &shown)
{
    auto request = api.getText(u"/inventory"_s, true);
    ApiTextResult result = co_await request;
    auto decoding = ListDecoder::decodeInBackground<Inventory>(result.data);
    ListDecoder::Decoded<Inventory> decoded = co_await decoding;
    ListDecoder::releaseInBackground(std::exchange(shown, std::move(decoded.records).value_or(QList<Inventory>{})));
    auto written = store.writeJson(key, std::move(result.data));
    co_await written;
}
#endif

QCoro::Task<> idle(std::chrono::milliseconds length)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(length);
    co_await timer;
}

/// A worker thread busy for `length` while the UI thread only waits: on a loaded machine the
/// UI thread then stalls through no fault of its own, and this shows by how much.
QCoro::Task<> busyWorker(std::chrono::milliseconds length)
{
    auto running = QtConcurrent::run([length] {
        QElapsedTimer clock;
        clock.start();
        volatile quint64 spin = 0;
        while (clock.elapsed() < length.count())
            spin = spin + 1;
    });
    co_await running;
}

struct Figures
{
    double stall;
    double total;
    double uiCpu;
    double worstStall = 0; ///< the longest stall of any run
};

/// CPU time of the calling thread: the UI thread's own work, whatever else the machine runs.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Figures median(std::vector<Figures> runs)
{
    const auto middle = [&](auto member) {
        std::vector<double> values;
        for (const Figures &run : runs)
            values.push_back(run.*member);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double worst = std::max_element(runs.begin(), runs.end(), [](const Figures &a, const Figures &b) {
                             return a.stall < b.stall;
                         })->stall;
    return {middle(&Figures::stall), middle(&Figures::total), middle(&Figures::uiCpu), worst};
}

Figures measure(int runs, const std::function<QCoro::Task<>()> &work)
{
    std::vector<Figures> figures;
    StallWatch watch;
    for (int i = 0; i <= runs; ++i) {
        const double cpuBefore = threadCpuMs();
        watch.start();
        QCoro::waitFor(work());
        const double total = watch.elapsedMs();
        const double stall = watch.stop();
        const double uiCpu = threadCpuMs() - cpuBefore;
        if (i > 0) // the first run warms caches and allocators
            figures.push_back({stall, total, uiCpu});
    }
    return median(figures);
}

} // namespace

int main(int argc, char *argv[])
{
    tuneAllocator(); // as the client does
    readLocalTimeZoneOnce();
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"ovra.*.debug=false"_s);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;

    QTemporaryDir dir(QDir::current().filePath(u"bench-liststall-XXXXXX"_s));
    CacheStore store(dir.path());
    QCoro::waitFor(store.open());
    const QByteArray text = stockListText(rows);
    QCoro::waitFor(store.write(key, QJsonDocument::fromJson(text).array()));

    QList<Inventory> shown;
    const Figures before = measure(runs, [&] { return throughQJsonValue(store, shown); });
    const Figures decoded = measure(runs, [&] { return throughListDecoder(store, shown, false); });
    const Figures after = measure(runs, [&] { return throughListDecoder(store, shown, true); });
    const auto length = std::chrono::milliseconds(qint64(after.total));
    const Figures jitter = measure(runs, [&] { return idle(length); });
    const Figures busy = measure(runs, [&] { return busyWorker(length); });

    std::printf("stock list of %d rows from the cache (%.1f MiB of JSON), medians of %d runs\n", rows,
                text.size() / 1048576.0, runs);
    std::printf("%-44s %13s %10s %10s %10s\n", "", "longest stall", "total", "UI CPU", "worst run");
    const auto line = [](const char *what, const Figures &figures) {
        std::printf("%-44s %10.1f ms %7.1f ms %7.1f ms %7.1f ms\n", what, figures.stall, figures.total, figures.uiCpu,
                    figures.worstStall);
    };
    line("read QJsonValue + fromJson on the UI thread", before);
    line("readJson + ListDecoder::decodeInBackground", decoded);
    line("  and the old list freed in the background", after);
    line("no work (timer jitter on this machine)", jitter);
    line("no UI work, a worker busy as long", busy);

#ifdef OVRA_FETCH_STALL
    // The server answers from a thread of its own, so that sending 10 MiB costs the UI thread nothing.
    QThread serverThread;
    serverThread.start();
    FakeHttpServer *server = nullptr;
    QObject inServerThread;
    inServerThread.moveToThread(&serverThread);
    const QByteArray answer = R"({"output":null,"informType":"success","milliseconds":null,"data":)" + text + '}';
    QMetaObject::invokeMethod(
        &inServerThread,
        [&] {
            server = new FakeHttpServer;
            server->listen();
            server->script({FakeHttpServer::raw(200, answer)});
        },
        Qt::BlockingQueuedConnection);
    AccessToken token;
    RecordingNoticeSink notices;
    ApiClient api(server->baseUrl(), token, notices);
    const Figures parsedUi = measure(runs, [&] { return fetchParsed(api, store, shown, false); });
    const Figures parsedPool = measure(runs, [&] { return fetchParsed(api, store, shown, true); });
    const Figures fetched = measure(runs, [&] { return fetchText(api, store, shown); });
    std::printf("\nthe same list fetched (%.1f MiB answer) into records and the cache, medians of %d runs\n",
                answer.size() / 1048576.0, runs);
    line("get: parsed on the UI thread, rows there too", parsedUi);
    line("get: parsed on the UI thread, rows on a pool", parsedPool);
    line("getText + ListDecoder on a pool + writeJson", fetched);
    QMetaObject::invokeMethod(
        &inServerThread, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
#endif
    return shown.isEmpty() ? 1 : 0;
}
