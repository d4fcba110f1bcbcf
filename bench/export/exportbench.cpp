// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/serverlauncher.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
double residentMiB(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

struct Transfer
{
    int status = 0;
    qint64 bytes = 0;
    qint64 records = 0;
    double seconds = 0;
    double firstByteSeconds = 0;
    double peakMiB = 0;
};

/// Reads an answer as it arrives, keeping none of it, while the server's memory is sampled.
Transfer fetch(QNetworkAccessManager &network, const QUrl &url, const QByteArray &token, qint64 pid)
{
    QNetworkRequest request(url);
    request.setRawHeader("authorization", "Bearer " + token);
    request.setTransferTimeout(600000);
    Transfer out;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = network.get(request);
    QTimer sampler;
    sampler.setInterval(20);
    QObject::connect(&sampler, &QTimer::timeout, [&] { out.peakMiB = std::max(out.peakMiB, residentMiB(pid)); });
    sampler.start();
    char last = 0;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        if (out.bytes == 0)
            out.firstByteSeconds = double(clock.nsecsElapsed()) / 1e9;
        while (reply->bytesAvailable() > 0) {
            const QByteArray part = reply->read(1 << 20);
            for (const char c : part) {
                out.records += last == '\r' && c == '\n';
                last = c;
            }
            out.bytes += part.size();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    out.peakMiB = std::max(out.peakMiB, residentMiB(pid));
    out.seconds = double(clock.nsecsElapsed()) / 1e9;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return out;
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString size = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"large"_s;
    QTemporaryDir scratch;
    const QString kept = qEnvironmentVariable("OVRA_BENCH_EXPORT_DIR");
    const QString dir = kept.isEmpty() ? scratch.path() : kept;
    QDir().mkpath(dir);
    const QString server = ServerLauncher::serverExecutable();
    QFile passwordFile(dir + u"/bench-password"_s);
    // OVRA_BENCH_EXPORT_DB=postgres://… runs it on PostgreSQL (an empty database the first time).
    const QString db = qEnvironmentVariable("OVRA_BENCH_EXPORT_DB");
    const QStringList where =
        db.isEmpty() ? QStringList{u"--data-dir"_s, dir} : QStringList{u"--data-dir"_s, dir, u"--db"_s, db};

    QString password;
    if (passwordFile.open(QIODevice::ReadOnly)) {
        password = QString::fromUtf8(passwordFile.readAll()).trimmed();
        passwordFile.close();
    } else {
        std::printf("seeding the %s bench organisation in %s …\n", qPrintable(size), qPrintable(dir));
        std::fflush(stdout);
        QProcess seed;
        seed.start(server, QStringList{u"--bench-seed"_s, size} + where);
        seed.waitForFinished(-1);
        const QString printed = QString::fromUtf8(seed.readAllStandardOutput());
        std::printf("%s", qPrintable(printed));
        password = QRegularExpression(u"password: (\\S+)"_s).match(printed).captured(1);
        if (seed.exitCode() != 0 || password.isEmpty()) {
            std::fprintf(stderr, "the bench seed failed: %s\n", seed.readAllStandardError().constData());
            return 1;
        }
        if (passwordFile.open(QIODevice::WriteOnly))
            passwordFile.write(password.toUtf8());
        passwordFile.close();
    }

    const quint16 port = freePort();
    QProcess serving;
    serving.setStandardErrorFile(dir + u"/server.log"_s);
    serving.start(server, where + QStringList{u"--listen"_s, u"127.0.0.1:%1"_s.arg(port)});
    if (!serving.waitForReadyRead(60000)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const qint64 pid = serving.processId();
    const QString base = u"http://127.0.0.1:%1/api"_s.arg(port);
    QNetworkAccessManager network;

    QNetworkRequest login(QUrl(base + u"/auth/login"_s));
    login.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply *logged = network.post(
        login,
        QJsonDocument(QJsonObject{{u"email_or_phonenumber"_s, u"head@bench.example"_s}, {u"password"_s, password}})
            .toJson(QJsonDocument::Compact));
    QEventLoop wait;
    QObject::connect(logged, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    wait.exec();
    const QByteArray token = QJsonDocument::fromJson(logged->readAll())
                                 .object()
                                 .value(u"data"_s)
                                 .toObject()
                                 .value(u"token"_s)
                                 .toString()
                                 .toUtf8();
    if (token.isEmpty()) {
        std::fprintf(stderr, "cannot log in as head@bench.example\n");
        return 1;
    }

    const double before = residentMiB(pid);
    std::printf("%s, %s organisation; the server's resident memory after start and login: %.1f MiB\n",
                db.isEmpty() ? "SQLite" : "PostgreSQL", qPrintable(size), before);
    std::printf("%-34s %6s %10s %9s %9s %11s %12s\n", "export", "status", "records", "MiB", "seconds", "first byte",
                "server peak");
    // Three years of sales up to yesterday (the seed's span), a year at a time, then the stock.
    const QDate yesterday = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().addDays(-1);
    qint64 sales = 0;
    double peak = before;
    for (int year = 2; year >= 0; --year) {
        const QDate last = yesterday.addYears(-year);
        const QDate first = last.addYears(-1).addDays(1);
        const QString path =
            u"/export/sales?from=%1&to=%2"_s.arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate));
        const Transfer t = fetch(network, QUrl(base + path), token, pid);
        sales += t.records - 1;
        peak = std::max(peak, t.peakMiB);
        std::printf("%-34s %6d %10lld %9.1f %9.2f %11.2f %8.1f MiB\n",
                    qPrintable(u"sales "_s + first.toString(Qt::ISODate) + u".."_s + last.toString(Qt::ISODate)),
                    t.status, qlonglong(t.records - 1), double(t.bytes) / (1 << 20), t.seconds, t.firstByteSeconds,
                    t.peakMiB);
    }
    const Transfer stock = fetch(network, QUrl(base + u"/export/stock"_s), token, pid);
    peak = std::max(peak, stock.peakMiB);
    std::printf("%-34s %6d %10lld %9.1f %9.2f %11.2f %8.1f MiB\n", "stock", stock.status, qlonglong(stock.records - 1),
                double(stock.bytes) / (1 << 20), stock.seconds, stock.firstByteSeconds, stock.peakMiB);
    std::printf("sales exported: %lld; the server's memory grew by at most %.1f MiB (%.1f -> peak %.1f), "
                "%.1f MiB after\n",
                qlonglong(sales), peak - before, before, peak, residentMiB(pid));
    serving.terminate();
    serving.waitForFinished(10000);
    return 0;
}
