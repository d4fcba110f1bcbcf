// SPDX-License-Identifier: GPL-3.0-or-later
// The large organisation of `ovra-server --bench-seed` on an idle server, on
// SQLite and (with OVRA_TEST_PG_URL) on PostgreSQL: the year and the month
// overview, the busiest day's sales, one store's stock list and every store's,
// each timed from the request to the last byte, and the server's resident
// memory around the longest answer.
//
//   ovra_bigorg_bench [SIZE]      SIZE as for --bench-seed, default large
//   OVRA_BENCH_DATA=DIR           where seeded databases are kept and reused (default /tmp/ovra-bench)
//   OVRA_BENCH_RUNS=N             timed runs of each request (default 15)
//   OVRA_BENCH_BACKENDS=sqlite,postgres  which databases (default: both when a cluster is known)
#include "tests/support/apiprobe.h"
#include "tests/support/serverlauncher.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
/// A seeded database and what its seed printed.
struct Seeded
{
    QString name; // "SQLite" or "PostgreSQL"
    QString url;
    QString seedText;
    QString password;
    QString memberEmail;
    QDate busiestDay;
    QString how; // "seeded in … s" or "reused …"
};

QString captured(const QString &text, const QString &pattern)
{
    return QRegularExpression(pattern).match(text).captured(1);
}

bool readSeed(Seeded &seeded)
{
    seeded.password = captured(seeded.seedText, u"password: (\\S+)"_s);
    seeded.memberEmail = captured(seeded.seedText, u"employee of one shop: (\\S+)"_s);
    seeded.busiestDay =
        QDate::fromString(captured(seeded.seedText, u"Busiest day: (\\d{4}-\\d\\d-\\d\\d)"_s), Qt::ISODate);
    return !seeded.password.isEmpty() && !seeded.memberEmail.isEmpty() && seeded.busiestDay.isValid();
}

/// Runs --bench-seed on `url`; its text, or empty with the reason on stderr.
QString runSeed(const QString &url, const QString &size)
{
    QProcess seed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &key : environment.keys()) {
        if (key.startsWith(u"OVRA_SERVER_"_s))
            environment.remove(key);
    }
    seed.setProcessEnvironment(environment);
    seed.start(ServerLauncher::serverExecutable(), {u"--db"_s, url, u"--bench-seed"_s, size});
    seed.waitForFinished(-1);
    const QString text = QString::fromUtf8(seed.readAllStandardOutput());
    if (seed.exitStatus() != QProcess::NormalExit || seed.exitCode() != 0) {
        std::fprintf(stderr, "--bench-seed failed: %s\n", seed.readAllStandardError().constData());
        return {};
    }
    return text;
}

/// The database of `backend`, seeded unless an earlier run left it (its seed's text kept beside it).
std::optional<Seeded> prepare(const QString &backend, const QString &size, const QDir &data)
{
    Seeded seeded;
    QString seedFile;
    bool fresh = false;
    if (backend == u"sqlite"_s) {
        seeded.name = u"SQLite"_s;
        const QString path = data.filePath(size + u".sqlite"_s);
        seeded.url = u"sqlite:"_s + path;
        seedFile = path + u".seed"_s;
        fresh = !QFile::exists(path) || !QFile::exists(seedFile);
        if (fresh) {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(path + QLatin1StringView(suffix));
        }
    } else {
        seeded.name = u"PostgreSQL"_s;
        const QUrl cluster(qEnvironmentVariable("OVRA_TEST_PG_URL"));
        const QString database = u"ovra_bench_"_s + size;
        seeded.url =
            u"postgres://%1@%2:%3/%4"_s.arg(cluster.userName(), cluster.host()).arg(cluster.port(5432)).arg(database);
        seedFile = data.filePath(u"%1.pg-%2.seed"_s.arg(size).arg(cluster.port(5432)));
        // A database that CREATE can make was not there: seeded afresh, as one without its seed's text.
        if (!QFile::exists(seedFile))
            ServerLauncher::onMaintenance(u"DROP DATABASE IF EXISTS "_s + database + u" WITH (FORCE)"_s);
        fresh = ServerLauncher::onMaintenance(u"CREATE DATABASE "_s + database);
    }
    if (!fresh) {
        QFile file(seedFile);
        file.open(QIODevice::ReadOnly);
        seeded.seedText = QString::fromUtf8(file.readAll());
        seeded.how = u"reused "_s + seeded.url;
    } else {
        QElapsedTimer took;
        took.start();
        seeded.seedText = runSeed(seeded.url, size);
        if (seeded.seedText.isEmpty())
            return std::nullopt;
        seeded.how = u"seeded in %1 s"_s.arg(double(took.elapsed()) / 1000.0, 0, 'f', 1);
        QFile file(seedFile);
        file.open(QIODevice::WriteOnly);
        file.write(seeded.seedText.toUtf8());
    }
    if (!readSeed(seeded)) {
        std::fprintf(stderr, "cannot read the seed's text in %s\n", qPrintable(seedFile));
        return std::nullopt;
    }
    return seeded;
}

/// One answer read to its end and thrown away as it arrives, as a client that
/// streams it would.
struct Fetched
{
    int status = 0;
    qint64 bytes = 0;
    double firstByteMs = 0;
    double totalMs = 0;
    QByteArray body; // only when kept
};

Fetched fetch(QNetworkAccessManager &network, const QUrl &url, const QString &token, bool keep = false)
{
    QNetworkRequest request(url);
    request.setRawHeader("authorization", "Bearer " + token.toUtf8());
    request.setTransferTimeout(600000);
    Fetched fetched;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (fetched.bytes == 0)
            fetched.firstByteMs = double(clock.nsecsElapsed()) / 1e6;
        const QByteArray chunk = reply->readAll();
        fetched.bytes += chunk.size();
        if (keep)
            fetched.body += chunk;
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray rest = reply->readAll();
    fetched.bytes += rest.size();
    if (keep)
        fetched.body += rest;
    fetched.totalMs = double(clock.nsecsElapsed()) / 1e6;
    fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return fetched;
}

struct Figures
{
    std::vector<double> ms;
    qint64 bytes = 0;
    qint64 rows = -1;
    void print(const char *what) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("  %-52s %9.1f %9.1f %9.1f %12lld", what, sorted[sorted.size() / 2], sorted.front(), sorted.back(),
                    qlonglong(bytes));
        if (rows >= 0)
            std::printf(" %8lld", qlonglong(rows));
        std::printf("\n");
    }
};

qint64 rowsOf(const QByteArray &body)
{
    const QJsonValue data = QJsonDocument::fromJson(body).object().value(u"data"_s);
    return data.isArray() ? data.toArray().size() : -1;
}

/// kB of the process's status line `field` (VmRSS, VmHWM).
qint64 statusKb(qint64 pid, const char *field)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

/// Starts the peak of resident memory afresh (Linux: 5 into clear_refs).
void resetPeak(qint64 pid)
{
    QFile refs(u"/proc/%1/clear_refs"_s.arg(pid));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

bool measure(const Seeded &seeded, int runs)
{
    std::printf("\n== ovra-server on %s (%s)\n", qPrintable(seeded.name), qPrintable(seeded.how));
    std::printf("%s", qPrintable(seeded.seedText.section(u'\n', 0, 0) + u'\n'));
    ServerLauncher server({ServerLauncher::Backend::sqlite, false, {u"--db"_s, seeded.url}});
    QElapsedTimer started;
    started.start();
    if (!server.start()) {
        std::fprintf(stderr, "cannot start ovra-server: %s\n", qPrintable(server.errorText()));
        return false;
    }
    std::printf("  server listening after %.1f s (schema upgrades included)\n", double(started.elapsed()) / 1000.0);
    ApiProbe api(server.baseUrl());
    const QString head = api.login(u"head@bench.example"_s, seeded.password);
    const QString member = api.login(seeded.memberEmail, seeded.password);
    if (head.isEmpty() || member.isEmpty()) {
        std::fprintf(stderr, "cannot log in\n");
        return false;
    }
    const qint64 pid = server.processId();
    QNetworkAccessManager network;
    const QString base = server.baseUrl().toString();
    // Any write to the organisation: the kept lists are written afresh after it.
    int edits = 0;
    const auto invalidate = [&] {
        api.call("PATCH", u"/customers/1"_s, {{u"note"_s, u"Bench run %1"_s.arg(++edits)}}, head);
    };
    const auto timed = [&](const QString &path, const QString &token, bool afresh, int times) {
        Figures figures;
        // One unmeasured answer first: connections, statements and pages warmed.
        const Fetched warm = fetch(network, QUrl(base + path), token, true);
        if (warm.status != 200)
            std::fprintf(stderr, "GET %s answered %d\n", qPrintable(path), warm.status);
        figures.rows = rowsOf(warm.body);
        for (int run = 0; run < times; ++run) {
            if (afresh)
                invalidate();
            const Fetched fetched = fetch(network, QUrl(base + path), token);
            figures.ms.push_back(fetched.totalMs);
            figures.bytes = fetched.bytes;
        }
        return figures;
    };

    const QDate day = seeded.busiestDay;
    const int year = day.year();
    std::printf("  %-52s %9s %9s %9s %12s %8s\n", "ms, request to last byte", "median", "min", "max", "bytes", "rows");
    timed(u"/overview/monthly/%1-01-01/%2-01-02"_s.arg(year).arg(year + 1), head, false, runs)
        .print(qPrintable(u"year overview %1 (13 months)"_s.arg(year)));
    const QDate first(day.year(), day.month(), 1);
    timed(u"/overview/weekly/%1/%2"_s.arg(first.toString(Qt::ISODate),
                                          first.addDays(first.daysInMonth() - 1).toString(Qt::ISODate)),
          head, false, runs)
        .print(qPrintable(u"month overview %1 (%2 days)"_s.arg(first.toString(u"yyyy-MM"_s)).arg(first.daysInMonth())));
    const QString sales = u"/sales?date="_s + day.toString(Qt::ISODate);
    timed(sales, head, true, runs).print(qPrintable(u"day's sales %1, written"_s.arg(day.toString(Qt::ISODate))));
    timed(sales, head, false, runs).print("day's sales, kept");
    timed(u"/inventory"_s, member, true, runs).print("inventory of one store, written");
    timed(u"/inventory"_s, member, false, runs).print("inventory of one store, kept");

    // Every store's stock in one answer: the server's memory before, at its
    // peak while writing and sending it, and after.
    const int wholeRuns = std::max(1, runs / 5);
    Figures whole;
    qint64 before = 0;
    qint64 peak = 0;
    qint64 after = 0;
    for (int run = 0; run < wholeRuns; ++run) {
        invalidate();
        QThread::msleep(200);
        before = statusKb(pid, "VmRSS:");
        resetPeak(pid);
        const Fetched fetched = fetch(network, QUrl(base + u"/inventory"_s), head);
        peak = std::max(peak, statusKb(pid, "VmHWM:"));
        after = statusKb(pid, "VmRSS:");
        whole.ms.push_back(fetched.totalMs);
        whole.bytes = fetched.bytes;
        if (fetched.status != 200)
            std::fprintf(stderr, "GET /inventory (head) answered %d\n", fetched.status);
    }
    whole.print("inventory of every store, written");
    std::printf("  server resident memory around it: %lld MB before, %lld MB at the peak, %lld MB after\n",
                qlonglong(before / 1024), qlonglong(peak / 1024), qlonglong(after / 1024));
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString size = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"large"_s;
    const QDir data(qEnvironmentVariable("OVRA_BENCH_DATA", u"/tmp/ovra-bench"_s));
    QDir().mkpath(data.path());
    const int runs = std::max(
        1, qEnvironmentVariableIntValue("OVRA_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("OVRA_BENCH_RUNS") : 15);
    QStringList backends = qEnvironmentVariable("OVRA_BENCH_BACKENDS").split(u',', Qt::SkipEmptyParts);
    if (backends.isEmpty()) {
        backends << u"sqlite"_s;
        if (ServerLauncher::postgresAvailable())
            backends << u"postgres"_s;
    }
    bool ok = true;
    for (const QString &backend : backends) {
        if (backend == u"postgres"_s && !ServerLauncher::postgresAvailable()) {
            std::fprintf(stderr, "PostgreSQL: OVRA_TEST_PG_URL is not set\n");
            ok = false;
            continue;
        }
        const auto seeded = prepare(backend, size, data);
        ok = seeded && measure(*seeded, runs) && ok;
    }
    return ok ? 0 : 1;
}
