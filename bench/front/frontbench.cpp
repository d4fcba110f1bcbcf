// SPDX-License-Identifier: GPL-3.0-or-later
// Two attacks on a fresh demo ovra-server with its default limits, from
// loopback addresses bound one by one (127.0.0.0/8 needs no setup on Linux):
//  1. 4 addresses x 64 connections hold request heads open, one byte every
//     2 s each, and open a new connection whenever the server closes one;
//     meanwhile a new client (a new address each time) asks GET /api/time-now
//     every 250 ms (80 times, or as often as the first argument says). Prints
//     how many were answered within 5 s and their latency.
//  2. 256 connections (64 addresses x 4) each send POST /api/sales/bulk with a
//     4 MiB body, without a token and then with the head's; prints the
//     server's resident memory before, at its peak during, and 2 s after.
#include "bench/support/benchserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 bulkBytes = 4 * 1024 * 1024;

qint64 residentKiB(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression rss(u"VmRSS:\\s+(\\d+)"_s);
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QTcpSocket *openFrom(QObject *parent, const QString &source, quint16 port)
{
    auto *socket = new QTcpSocket(parent);
    socket->bind(QHostAddress(source));
    socket->connectToHost(u"127.0.0.1"_s, port);
    return socket;
}

/// One GET /api/time-now from `source` on a connection of its own; its
/// latency in milliseconds, or -1 when no answer came within 5 s.
double askTheTime(const QString &source, quint16 port)
{
    QObject owner;
    QTcpSocket *socket = openFrom(&owner, source, port);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(socket, &QTcpSocket::connected, socket,
                     [socket] { socket->write("GET /api/time-now HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"); });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [&] { answer += socket->readAll(); });
    QObject::connect(socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return answer.startsWith("HTTP/1.1 200") ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

void printLatencies(const char *title, std::vector<double> latencies, int asked)
{
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double share) {
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, size_t(share * latencies.size()))];
    };
    std::printf("%-34s answered %3zu of %3d   p50 %7.1f ms   p95 %7.1f ms   max %7.1f ms\n", title, latencies.size(),
                asked, at(0.5), at(0.95), latencies.empty() ? 0.0 : latencies.back());
}

std::vector<double> probe(quint16 port, int count, int &next)
{
    std::vector<double> latencies;
    for (int i = 0; i < count; ++i, ++next) {
        const double ms = askTheTime(u"127.0.1.%1"_s.arg(1 + next % 250), port);
        if (ms >= 0)
            latencies.push_back(ms);
        runFor(250);
    }
    return latencies;
}

void slowHeads(quint16 port, int probes)
{
    constexpr int addresses = 4;
    constexpr int perAddress = 64;
    int next = 0;
    const std::vector<double> quiet = probe(port, 20, next);
    printLatencies("GET /api/time-now, quiet", quiet, 20);

    QObject attack;
    int opened = 0;
    int closedByServer = 0;
    std::function<void(int)> open = [&](int address) {
        QTcpSocket *socket = openFrom(&attack, u"127.0.0.%1"_s.arg(2 + address), port);
        ++opened;
        QObject::connect(socket, &QTcpSocket::connected, socket,
                         [socket] { socket->write("GET /api/time-now HTTP/1.1\r\nHost: x\r\nX-Hold: "); });
        QObject::connect(socket, &QTcpSocket::disconnected, &attack, [&, socket, address] {
            ++closedByServer;
            socket->deleteLater();
            // The attacker comes back at once, a little later when refused outright.
            QTimer::singleShot(100, &attack, [&, address] { open(address); });
        });
    };
    for (int address = 0; address < addresses; ++address)
        for (int i = 0; i < perAddress; ++i)
            open(address);
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, &attack, [&] {
        for (QTcpSocket *socket : attack.findChildren<QTcpSocket *>())
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->write("a");
    });
    drip.start(2000);
    runFor(2000);
    const auto held = [&] {
        const QList<QTcpSocket *> sockets = attack.findChildren<QTcpSocket *>();
        return std::count_if(sockets.begin(), sockets.end(),
                             [](QTcpSocket *s) { return s->state() == QAbstractSocket::ConnectedState; });
    };
    std::printf("held by the attack after 2 s: %lld connections\n", qint64(held()));
    const std::vector<double> attacked = probe(port, probes, next);
    printLatencies("GET /api/time-now, 4 x 64 held", attacked, probes);
    std::printf("attack: %d connections opened, %d closed by the server, %lld held at the end\n", opened,
                closedByServer, qint64(held()));
    drip.stop();
}

void bulkBodies(quint16 port, qint64 pid, const QByteArray &authorization, const char *title)
{
    constexpr int connections = 256;
    QByteArray body = "{\"data\":[";
    while (body.size() < bulkBytes - 16)
        body += "0,";
    body += "0]}";
    const QByteArray head = "POST /api/sales/bulk HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" +
                            authorization + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";

    runFor(1000);
    const qint64 before = residentKiB(pid);
    qint64 peak = before;
    QObject sending;
    int finished = 0;
    QMap<int, int> statuses;
    for (int i = 0; i < connections; ++i) {
        QTcpSocket *socket = openFrom(&sending, u"127.0.2.%1"_s.arg(1 + i / 4), port);
        auto sent = std::make_shared<qint64>(0);
        auto answer = std::make_shared<QByteArray>();
        const auto feed = [socket, sent, &body] {
            while (*sent < body.size() && socket->bytesToWrite() < 256 * 1024) {
                const qint64 piece = std::min<qint64>(64 * 1024, body.size() - *sent);
                socket->write(body.constData() + *sent, piece);
                *sent += piece;
            }
        };
        QObject::connect(socket, &QTcpSocket::connected, socket, [socket, head, feed] {
            socket->write(head);
            feed();
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] { *answer += socket->readAll(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [&, answer] {
            ++statuses[answer->mid(9, 3).toInt()];
            ++finished;
        });
    }
    QElapsedTimer clock;
    clock.start();
    while (finished < connections && clock.elapsed() < 120000) {
        runFor(50);
        peak = std::max(peak, residentKiB(pid));
    }
    const qint64 elapsed = clock.elapsed();
    runFor(2000);
    const qint64 after = residentKiB(pid);
    QStringList shown;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
        shown << u"%1 x%2"_s.arg(it.key() ? QString::number(it.key()) : u"no answer"_s).arg(it.value());
    std::printf("%-34s RSS before %6lld MiB   peak %6lld MiB   2 s after %6lld MiB   (%d done in %lld ms: %s)\n", title,
                before / 1024, peak / 1024, after / 1024, finished, elapsed, qPrintable(shown.join(u", "_s)));
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchServer bench;
    if (!bench.start())
        return 1;
    const quint16 port = bench.launcher().port();
    const qint64 pid = bench.launcher().processId();
    std::printf("ovra-server on %s, default limits\n", BenchServer::backendName());
    // 80 probes take about 40 s, several times the head time limit.
    slowHeads(port, argc > 1 ? QByteArray(argv[1]).toInt() : 80);
    runFor(12000); // the held heads time out
    bulkBodies(port, pid, {}, "256 x 4 MiB bulk, no token");
    bulkBodies(port, pid, "Authorization: Bearer " + bench.headToken().toLatin1() + "\r\n",
               "256 x 4 MiB bulk, the head's token");
    return 0;
}
