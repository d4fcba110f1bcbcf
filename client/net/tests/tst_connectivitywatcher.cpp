// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/connectivitywatcher.h"

#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Probe = ConnectivityWatcher::Probe;

// Exercises the connectivity watcher against real TCP servers on the loopback interface. The tests
// first ask for single checks, then start the watcher and follow one server as it runs, disappears
// and comes back on the same port. The last test is table-driven and needs no connection, as it
// only inspects the probe list built from a base address. Declaring the metatype lets a Probe be a
// column of that table.
Q_DECLARE_METATYPE(ConnectivityWatcher::Probe)

namespace {

/// A local port on which nothing listens.
quint16 closedPort()
{
    // Listening on port 0 makes the system pick a free port. The number is read before the local
    // server is destroyed on return, which closes that port again.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

const ConnectivityWatcher::Timing Fast{50ms, 2s};

} // namespace

class TestConnectivityWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlineWhenAnyProbeAccepts()
    {
        QTcpServer up;
        QVERIFY(up.listen(QHostAddress::LocalHost, 0));
        // The refusing port comes first, so the test also shows that one failed probe does not
        // settle the answer.
        ConnectivityWatcher watcher({{u"127.0.0.1"_s, closedPort()}, {u"127.0.0.1"_s, up.serverPort()}}, {}, Fast);
        QVERIFY(QCoro::waitFor(watcher.check()));
    }

    void offlineWhenNoProbeAccepts()
    {
        // An empty probe list counts as offline.
        ConnectivityWatcher none({}, {}, Fast);
        QVERIFY(!QCoro::waitFor(none.check()));
        ConnectivityWatcher refused({{u"127.0.0.1"_s, closedPort()}, {u"::1"_s, closedPort()}}, {}, Fast);
        QVERIFY(!QCoro::waitFor(refused.check()));
    }

    void reportsOnlyChanges()
    {
        QList<bool> reports;
        auto up = std::make_unique<QTcpServer>();
        QVERIFY(up->listen(QHostAddress::LocalHost, 0));
        const quint16 port = up->serverPort();
        ConnectivityWatcher watcher(
            {{u"127.0.0.1"_s, port}}, [&](bool online) { reports.append(online); }, Fast);
        // The status is optional: empty before the first check, which differs from the known
        // offline value compared further down.
        QVERIFY(!watcher.lastStatus());

        // Counting connections proves that more checks really ran; otherwise the unchanged list of
        // reports would show nothing.
        int probed = 0;
        connect(up.get(), &QTcpServer::newConnection, this, [&] {
            ++probed;
            delete up->nextPendingConnection();
        });
        watcher.start();
        QTRY_COMPARE(reports, QList<bool>{true});
        // Further checks that find the same status report nothing.
        QTRY_VERIFY(probed >= 3);
        QCOMPARE(reports, QList<bool>{true});

        up.reset(); // the network goes away
        QTRY_COMPARE(reports, (QList<bool>{true, false}));
        QCOMPARE(watcher.lastStatus(), std::optional(false));

        // The watcher keeps probing the port it was given, so the new server must listen on that
        // same number.
        QTcpServer back;
        QVERIFY(back.listen(QHostAddress::LocalHost, port));
        QTRY_COMPARE(reports, (QList<bool>{true, false, true}));
    }

    void probesIncludeTheApiServer_data()
    {
        QTest::addColumn<QUrl>("base");
        QTest::addColumn<Probe>("server");
        // An explicit port is kept, here 3000; without one the scheme decides, 443 for https and
        // 80 for http.
        QTest::addRow("development") << QUrl(u"http://127.0.0.1:3000/api"_s) << Probe{u"127.0.0.1"_s, 3000};
        QTest::addRow("https without port") << QUrl(u"https://shop.example/api"_s) << Probe{u"shop.example"_s, 443};
        QTest::addRow("http without port") << QUrl(u"http://10.0.0.5/api"_s) << Probe{u"10.0.0.5"_s, 80};
    }

    void probesIncludeTheApiServer()
    {
        QFETCH(QUrl, base);
        QFETCH(Probe, server);
        const QList<Probe> probes = ConnectivityWatcher::defaultProbes(base);
        // Six probes on port 53 come first, then the API server as the seventh.
        QCOMPARE(probes.size(), 7);
        QCOMPARE(probes.last(), server);
        for (qsizetype i = 0; i < 6; ++i)
            QCOMPARE(probes[i].port, 53);
    }
};

QTEST_GUILESS_MAIN(TestConnectivityWatcher)
#include "tst_connectivitywatcher.moc"
