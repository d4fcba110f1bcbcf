// SPDX-License-Identifier: GPL-3.0-or-later
// Measures GET /api/inventory, GET /api/items and POST /api/inventory with wrk
// (32 connections) against a fresh ovra-server whose demo organisation is grown
// to 2,000 items stocked in its 3 stores. Prints requests/s and p50/p99.
#include "apiprobe.h"
#include "serverlauncher.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
struct Figures {
    QString requestsPerSecond;
    QString p50;
    QString p99;
    QString errors;
};

Figures runWrk(const QString &url, const QString &token, const QString &script, int seconds)
{
    QStringList arguments{u"-t2"_s, u"-c32"_s, u"-d%1s"_s.arg(seconds), u"--latency"_s, u"--timeout"_s, u"20s"_s,
                          u"-H"_s, u"authorization: Bearer "_s + token, u"-H"_s, u"app_version: 1.0.5"_s};
    if (!script.isEmpty())
        arguments << u"-s"_s << script;
    arguments << url;
    QProcess wrk;
    wrk.start(u"wrk"_s, arguments);
    wrk.waitForFinished(seconds * 1000 + 60000);
    const QString out = QString::fromUtf8(wrk.readAllStandardOutput());
    Figures figures;
    figures.requestsPerSecond = QRegularExpression(u"Requests/sec:\\s+(\\S+)"_s).match(out).captured(1);
    figures.p50 = QRegularExpression(u"\\n\\s+50%\\s+(\\S+)"_s).match(out).captured(1);
    figures.p99 = QRegularExpression(u"\\n\\s+99%\\s+(\\S+)"_s).match(out).captured(1);
    figures.errors = QRegularExpression(u"Non-2xx or 3xx responses: (\\d+)"_s).match(out).captured(1);
    if (figures.requestsPerSecond.isEmpty())
        std::fprintf(stderr, "wrk said:\n%s\n%s\n", qPrintable(out), wrk.readAllStandardError().constData());
    return figures;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int seconds = qEnvironmentVariableIntValue("OVRA_BENCH_SECONDS") > 0 ? qEnvironmentVariableIntValue("OVRA_BENCH_SECONDS") : 10;
    ServerLauncher server({ServerLauncher::backendFromEnvironment(), true, {}});
    if (!server.start()) {
        std::fprintf(stderr, "cannot start ovra-server: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    ApiProbe api(server.baseUrl());
    const QString token = api.login(u"head@demo.example"_s, server.demoHeadPassword());
    if (token.isEmpty()) {
        std::fprintf(stderr, "cannot log in\n");
        return 1;
    }

    // Grow the catalogue to 2,000 items, each stocked in the three stores.
    const int existing = int(api.call("GET", u"/items"_s, {}, token).data.toArray().size());
    QList<int> newIds;
    for (int start = existing; start < 2000; start += 32) {
        QList<ApiProbe::Request> batch;
        for (int n = start; n < std::min(2000, start + 32); ++n)
            batch << ApiProbe::Request{"POST", u"/items"_s, ApiProbe::json({{u"name"_s, u"Bench item %1"_s.arg(n)}, {u"minRestock"_s, 5}}), token, {}};
        for (const auto &answer : api.sendTogether(batch))
            newIds << answer.data.toObject().value(u"id"_s).toInt();
    }
    for (qsizetype start = 0; start < newIds.size(); start += 30) {
        QList<ApiProbe::Request> batch;
        for (qsizetype n = start; n < std::min(newIds.size(), start + 30); ++n) {
            for (int store = 1; store <= 3; ++store)
                batch << ApiProbe::Request{"POST", u"/inventory"_s,
                                           ApiProbe::json({{u"store_id"_s, store}, {u"item_id"_s, newIds[n]}, {u"quantity"_s, 100}, {u"price"_s, 10}}), token, {}};
        }
        api.sendTogether(batch);
    }
    const auto rows = api.call("GET", u"/inventory"_s, {}, token);
    std::printf("ovra-server (%s): %lld items, %lld stock rows, GET /api/inventory answer %lld bytes\n",
                ServerLauncher::backendFromEnvironment() == ServerLauncher::Backend::postgres ? "PostgreSQL" : "SQLite",
                qlonglong(api.call("GET", u"/items"_s, {}, token).data.toArray().size()), qlonglong(rows.data.toArray().size()),
                qlonglong(rows.raw.size()));

    QTemporaryDir dir;
    const QString postScript = dir.filePath(u"add-stock.lua"_s);
    QFile lua(postScript);
    lua.open(QIODevice::WriteOnly);
    lua.write(QStringLiteral(
                  "wrk.method = \"POST\"\n"
                  "wrk.headers[\"Content-Type\"] = \"application/json\"\n"
                  "local first, last = %1, %2\n"
                  "request = function()\n"
                  "  local item = math.random(first, last)\n"
                  "  local store = math.random(1, 3)\n"
                  "  local body = string.format('{\"store_id\":%d,\"item_id\":%d,\"quantity\":1,\"price\":%d}', store, item, math.random(5, 15))\n"
                  "  return wrk.format(nil, nil, nil, body)\n"
                  "end\n")
                  .arg(newIds.isEmpty() ? 1 : newIds.first())
                  .arg(newIds.isEmpty() ? 40 : newIds.last())
                  .toUtf8());
    lua.close();

    const QString base = server.baseUrl().toString();
    std::printf("%-22s %12s %10s %10s %8s\n", "endpoint (32 conn.)", "requests/s", "p50", "p99", "non-2xx");
    const struct {
        const char *name;
        QString url;
        QString script;
    } runs[] = {// The slowest last: its requests still in flight when wrk stops would weigh on the next run.
                {"GET /api/items", base + u"/items"_s, {}},
                {"POST /api/inventory", base + u"/inventory"_s, postScript},
                {"GET /api/inventory", base + u"/inventory"_s, {}}};
    for (const auto &run : runs) {
        const Figures f = runWrk(run.url, token, run.script, seconds);
        std::printf("%-22s %12s %10s %10s %8s\n", run.name, qPrintable(f.requestsPerSecond), qPrintable(f.p50), qPrintable(f.p99),
                    qPrintable(f.errors.isEmpty() ? u"0"_s : f.errors));
        std::fflush(stdout);
    }
    return 0;
}
