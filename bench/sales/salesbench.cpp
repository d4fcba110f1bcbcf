// SPDX-License-Identifier: GPL-3.0-or-later
// Measures POST /api/sales, POST /api/sales/bulk (200 records a request),
// GET /api/sales?date= of a day with 2,000 sales and GET /api/overview/monthly
// over a year holding the demo data, with wrk at 32 connections against a fresh
// ovra-server (and the batch alone on one connection, as on an idle server).
// Prints requests/s and p50/p99; a batch's records/s are 200 × its requests/s.
#include "bench/support/benchserver.h"
#include "bench/support/wrkdriver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// Puts a script on disk for wrk to read. The QFile closes, and so flushes, when the function
// returns, so the text is complete by the time the caller has the path. The file lives only as
// long as `dir`.
QString writeScript(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchServer bench;
    // Without a running server there is nothing to measure, so a failed start ends the run before
    // any request is sent.
    if (!bench.start())
        return 1;
    ServerLauncher &server = bench.launcher();
    ApiProbe &api = bench.api();
    const QString token = bench.headToken();

    // 50 items with plenty of stock in Central Shop (store 1), so no sale is refused.
    QList<int> items;
    // Each round creates an item and then stocks it, because the stock request needs the id from
    // the first answer. The ids gathered in `items` feed both the busy day below and the two wrk
    // scripts.
    for (int n = 0; n < 50; ++n) {
        const int id = api.call("POST", u"/items"_s, {{u"name"_s, u"Bench sale item %1"_s.arg(n)}}, token)
                           .data.toObject()
                           .value(u"id"_s)
                           .toInt();
        const auto added =
            api.call("POST", u"/inventory"_s,
                     {{u"store_id"_s, 1}, {u"item_id"_s, id}, {u"quantity"_s, 1e8}, {u"price"_s, 10}}, token);
        // A failed stock request is only reported: the item stays in the list and the run goes on,
        // so this message on stderr is the hint to look at when later sales are refused.
        if (added.status != 201)
            std::fprintf(stderr, "stock: %s\n", added.output.toUtf8().constData());
        items << id;
    }

    // A day of 2,000 sales, 100 days back (before the demo's own sales).
    const QDateTime local = QDateTime::currentDateTimeUtc().addSecs(3 * 3600);
    // `local` is the UTC clock moved three hours ahead, whatever zone the machine is in. At 22:30
    // UTC on the 10th it reads 01:30 on the 11th, and the 100 days are counted back from the 11th.
    const QDate busyDay = local.date().addDays(-100);
    // Ten batches of 200 make the 2,000 sales. `i` numbers them across batches, so ids do not
    // repeat: batch 3, n 5 gives i = 605, id 1000605, the sixth item, quantity 3 and the time
    // 13-05.
    for (int batch = 0; batch < 10; ++batch) {
        QJsonArray records;
        for (int n = 0; n < 200; ++n) {
            const int i = batch * 200 + n;
            // The date is text with dashes throughout, year to minute, and the padding keeps hour
            // and minute at two digits. Hours run from 8 to 19, so the sales stay within the one
            // day.
            records.append(QJsonObject{
                {u"id"_s, 1000000 + i},
                {u"item_id"_s, items[i % items.size()]},
                {u"store_id"_s, 1},
                {u"quantity"_s, 1 + i % 3},
                {u"price"_s, 12},
                {u"date"_s,
                 busyDay.toString(u"yyyy-MM-dd"_s) +
                     u"-%1-%2"_s.arg(8 + i % 12, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))},
                {u"note"_s, QJsonValue::Null}});
        }
        const auto answer = api.call("POST", u"/sales/bulk"_s, {{u"data"_s, records}}, token);
        // Entries in the answer's array are taken as records that did not go in. Only the first
        // one's reason is printed, and the run continues; the sales count printed below shows what
        // the day really holds.
        if (answer.data.toArray().size() != 0)
            std::fprintf(stderr, "busy day: %s (%s)\n", answer.output.toUtf8().constData(),
                         answer.data.toArray().first().toObject().value(u"reason"_s).toString().toUtf8().constData());
    }
    const QString dayKey = busyDay.toString(Qt::ISODate);
    const auto day = api.call("GET", u"/sales?date="_s + dayKey, {}, token);
    const QString year = QString::number(local.date().year());
    // Ending on 2 January of the next year makes the range touch 13 calendar months, the number in
    // the run's label: for 2025 it is 2025-01-01 to 2026-01-02.
    const QString overviewPath = u"/overview/monthly/%1-01-01/%2-01-02"_s.arg(year).arg(local.date().year() + 1);
    const auto overview = api.call("GET", overviewPath, {}, token);
    std::printf("ovra-server (%s): %lld sales on %s (answer %lld bytes); overview %lld months (answer %lld bytes)\n",
                BenchServer::backendName(), qlonglong(day.data.toArray().size()), qPrintable(dayKey),
                qlonglong(day.raw.size()), qlonglong(overview.data.toArray().size()), qlonglong(overview.raw.size()));

    // Holds the Lua scripts and deletes them when it goes out of scope, so it has to outlive the
    // last wrk run.
    QTemporaryDir dir;
    // The loop leaves a comma after the last id, as in "1,2,3,", which a Lua table constructor
    // accepts.
    QString itemList;
    for (int id : items)
        itemList += QString::number(id) + u',';
    // Fixed once, before the runs: every bulk record carries this same minute, two minutes before
    // the shifted clock, in the format the busy day's records use.
    const QString now = local.addSecs(-120).toString(u"yyyy-MM-dd-HH-mm"_s);
    // The two-argument arg() fills %1 and %2 in one pass and leaves Lua's own %d alone. wrk calls
    // `request` for each request, so item and price (11 to 15) vary from sale to sale, while the
    // date is the day without a time.
    const QString saleScript =
        writeScript(dir, u"sale.lua"_s,
                    QStringLiteral("wrk.method = \"POST\"\n"
                                   "wrk.headers[\"Content-Type\"] = \"application/json\"\n"
                                   "local items = {%1}\n"
                                   "request = function()\n"
                                   "  local body = "
                                   "string.format('{\"item_id\":%d,\"store_id\":1,\"quantity\":1,\"price\":%d,\"date\":"
                                   "\"%2\",\"note\":null}',\n"
                                   "                             items[math.random(#items)], math.random(11, 15))\n"
                                   "  return wrk.format(nil, nil, nil, body)\n"
                                   "end\n")
                        .arg(itemList, local.date().toString(Qt::ISODate)));
    // wrk calls `setup` once per thread, which numbers the threads through `serial`, then `init`
    // inside each thread. From a counter of 1,500,000 the first request carries ids 1,500,001 to
    // 1,500,200 and the next goes on from there; fmod wraps the ids to 0 after 9,999,999.
    const QString bulkScript = writeScript(
        dir, u"bulk.lua"_s,
        QStringLiteral("wrk.method = \"POST\"\n"
                       "wrk.headers[\"Content-Type\"] = \"application/json\"\n"
                       "local items = {%1}\n"
                       "local counter = 0\n"
                       "local threads = 0\n"
                       "setup = function(thread) threads = threads + 1; thread:set(\"serial\", threads) end\n"
                       // Every wrk thread starts the same random sequence: each
                       // seeds its own, or the threads send each other's records
                       // and most come back as copies.
                       "init = function(args)\n"
                       "  math.randomseed(os.time() * 1000 + serial)\n"
                       "  counter = math.random(0, 4000000)\n"
                       "end\n"
                       "request = function()\n"
                       "  local parts = {}\n"
                       "  for n = 1, 200 do\n"
                       "    counter = counter + 1\n"
                       "    parts[n] = "
                       "string.format('{\"id\":%d,\"item_id\":%d,\"store_id\":1,\"quantity\":1,\"price\":12,\"date\":"
                       "\"%2\",\"note\":null}',\n"
                       "                             math.fmod(counter, 10000000), items[math.random(#items)])\n"
                       "  end\n"
                       "  return wrk.format(nil, nil, nil, '{\"data\":[' .. table.concat(parts, ',') .. ']}')\n"
                       "end\n")
            .arg(itemList, now));

    const QString base = server.baseUrl().toString();
    std::printf("%-44s %12s %10s %10s %8s\n", "endpoint (32 conn.)", "requests/s", "p50", "p99", "non-2xx");
    // The order matters: the POST runs add sales, so both GET runs come first and read only the
    // data set up above. The batch on one connection likewise runs before the one on 32.
    const struct
    {
        QString name;
        QString url;
        QString script;
        int connections;
    } runs[] = {{u"GET /api/sales?date= (2,000 sales)"_s, base + u"/sales?date="_s + dayKey, {}, 32},
                {u"GET /api/overview/monthly (13 months)"_s, base + overviewPath, {}, 32},
                {u"POST /api/sales"_s, base + u"/sales"_s, saleScript, 32},
                {u"POST /api/sales/bulk (200 records, idle: 1 conn.)"_s, base + u"/sales/bulk"_s, bulkScript, 1},
                {u"POST /api/sales/bulk (200 records)"_s, base + u"/sales/bulk"_s, bulkScript, 32}};
    const WrkDriver wrk(token, WrkDriver::secondsFromEnvironment());
    for (const auto &run : runs) {
        const WrkDriver::Figures f = wrk.run(run.url, run.script, run.connections);
        // The figures are already text and are printed as they come; an empty error count shows as
        // 0. The qPrintable() buffers last until the end of this statement, which is long enough
        // for printf.
        std::printf("%-44s %12s %10s %10s %8s\n", qPrintable(run.name), qPrintable(f.requestsPerSecond),
                    qPrintable(f.p50), qPrintable(f.p99), qPrintable(f.errors.isEmpty() ? u"0"_s : f.errors));
        // Shows each row as soon as its run ends, even when stdout is a pipe and would otherwise
        // be buffered until the end.
        std::fflush(stdout);
    }
    return 0;
}
