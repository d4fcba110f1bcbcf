// SPDX-License-Identifier: GPL-3.0-or-later
// Measures GET /api/inventory, GET /api/items and POST /api/inventory with wrk
// (32 connections) against a fresh ovra-server whose demo organisation is grown
// to 2,000 items stocked in its 3 stores. Prints requests/s and p50/p99.
#include "bench/support/benchserver.h"
#include "bench/support/wrkdriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

// Sets up the data first and measures afterwards, in one straight pass. The bench server supplies
// an API probe and a token, and both the set-up requests and the wrk runs use that token. The
// probe fills the catalogue in batches, and the ids the server hands back are used twice: to stock
// the new items and to bound the random item ids in the POST script. The three endpoints then run
// one after the other on the same server, so each run meets whatever the earlier ones left behind.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchServer bench;
    if (!bench.start())
        return 1;
    ServerLauncher &server = bench.launcher();
    ApiProbe &api = bench.api();
    const QString token = bench.headToken();

    // Grow the catalogue to 2,000 items, each stocked in the three stores.
    const int existing = int(api.call("GET", u"/items"_s, {}, token).data.toArray().size());
    // Holds only ids created here, in the order of the answers. It stays empty when the server
    // already has 2,000 items, and then both the stocking loop and the id bounds below have to
    // cope with that.
    QList<int> newIds;
    // With 40 items already there, the batches start at 40, 72 and so on; the last starts at 1992
    // and holds the remaining 8, because the inner bound is capped at 2000.
    for (int start = existing; start < 2000; start += 32) {
        QList<ApiProbe::Request> batch;
        for (int n = start; n < std::min(2000, start + 32); ++n)
            batch << ApiProbe::Request{"POST",
                                       u"/items"_s,
                                       ApiProbe::json({{u"name"_s, u"Bench item %1"_s.arg(n)}, {u"minRestock"_s, 5}}),
                                       token,
                                       {}};
        for (const auto &answer : api.sendTogether(batch))
            newIds << answer.data.toObject().value(u"id"_s).toInt();
    }
    // Thirty items in three stores make up to 90 requests sent together.
    for (qsizetype start = 0; start < newIds.size(); start += 30) {
        QList<ApiProbe::Request> batch;
        for (qsizetype n = start; n < std::min(newIds.size(), start + 30); ++n) {
            for (int store = 1; store <= 3; ++store)
                batch << ApiProbe::Request{
                    "POST",
                    u"/inventory"_s,
                    ApiProbe::json(
                        {{u"store_id"_s, store}, {u"item_id"_s, newIds[n]}, {u"quantity"_s, 100}, {u"price"_s, 10}}),
                    token,
                    {}};
        }
        api.sendTogether(batch);
    }
    // Read after the growth, so the printed sizes describe what the GET runs will fetch.
    const auto rows = api.call("GET", u"/inventory"_s, {}, token);
    std::printf("ovra-server (%s): %lld items, %lld stock rows, GET /api/inventory answer %lld bytes\n",
                BenchServer::backendName(), qlonglong(api.call("GET", u"/items"_s, {}, token).data.toArray().size()),
                qlonglong(rows.data.toArray().size()), qlonglong(rows.raw.size()));

    // Has to outlive the runs below, since the directory and the script in it are deleted when
    // this goes out of scope.
    QTemporaryDir dir;
    const QString postScript = dir.filePath(u"add-stock.lua"_s);
    QFile lua(postScript);
    lua.open(QIODevice::WriteOnly);
    // QString::arg fills only %1 and %2; the %d marks stay for Lua's string.format. The nil
    // arguments make wrk.format fall back on the method and headers set above and the path of the
    // URL.
    lua.write(
        QStringLiteral("wrk.method = \"POST\"\n"
                       "wrk.headers[\"Content-Type\"] = \"application/json\"\n"
                       "local first, last = %1, %2\n"
                       "request = function()\n"
                       "  local item = math.random(first, last)\n"
                       "  local store = math.random(1, 3)\n"
                       "  local body = string.format('{\"store_id\":%d,\"item_id\":%d,\"quantity\":1,\"price\":%d}', "
                       "store, item, math.random(5, 15))\n"
                       "  return wrk.format(nil, nil, nil, body)\n"
                       "end\n")
            .arg(newIds.isEmpty() ? 1 : newIds.first())
            .arg(newIds.isEmpty() ? 40 : newIds.last())
            .toUtf8());
    // Closing flushes the script to disk before wrk reads it.
    lua.close();

    const QString base = server.baseUrl().toString();
    std::printf("%-22s %12s %10s %10s %8s\n", "endpoint (32 conn.)", "requests/s", "p50", "p99", "non-2xx");
    const struct
    {
        const char *name;
        QString url;
        QString script;
    } runs[] = {// The slowest last: its requests still in flight when wrk stops would weigh on the next run.
                {"GET /api/items", base + u"/items"_s, {}},
                {"POST /api/inventory", base + u"/inventory"_s, postScript},
                {"GET /api/inventory", base + u"/inventory"_s, {}}};
    const WrkDriver wrk(token, WrkDriver::secondsFromEnvironment(), {u"app_version: 1.0.5"_s});
    for (const auto &run : runs) {
        const WrkDriver::Figures f = wrk.run(run.url, run.script);
        std::printf("%-22s %12s %10s %10s %8s\n", run.name, qPrintable(f.requestsPerSecond), qPrintable(f.p50),
                    qPrintable(f.p99), qPrintable(f.errors.isEmpty() ? u"0"_s : f.errors));
        // Shows each row as soon as its run ends, even when the output goes to a pipe.
        std::fflush(stdout);
    }
    return 0;
}
