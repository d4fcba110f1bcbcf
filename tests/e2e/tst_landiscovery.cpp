// SPDX-License-Identifier: GPL-3.0-or-later
// DNS-SD for real: an ovra-server listening on the network announces itself and the client's
// browser finds and reaches it; one on loopback stays unannounced. Run inside a namespace of its
// own with its own system bus and avahi-daemon (lan-namespace.sh); without one, the browser says
// that nothing can be found.
#include "client/net/serverbrowser.h"
#include "tests/support/serverlauncher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
/// An ovra-server on `address`, port chosen by the system, announced as `name`.
class Announced
{
public:
    Announced(const QString &address, const QString &name)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(ServerLauncher::serverExecutable(),
                        {u"--listen"_s, address + u":0"_s, u"--data-dir"_s, m_dir.path(), u"--name"_s, name});
    }
    ~Announced()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }
    /// The port it listens on, once it says so.
    quint16 port()
    {
        static const QRegularExpression listening(u"listening on http://[^:]+:(\\d+)/api"_s);
        while (m_port == 0 && m_process.waitForReadyRead(10000)) {
            m_output += QString::fromUtf8(m_process.readAll());
            if (const auto match = listening.match(m_output); match.hasMatch())
                m_port = quint16(match.captured(1).toUInt());
        }
        return m_port;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    quint16 m_port = 0;
};
} // namespace

class TestLanDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aServerOnTheNetworkIsFoundAndReached()
    {
        const QString lan = qEnvironmentVariable("OVRA_LAN_ADDRESS");
        if (lan.isEmpty())
            QSKIP("Not inside the test's network namespace (see lan-namespace.sh).");
        Announced shop(lan, u"Back office"_s);
        Announced local(u"127.0.0.1"_s, u"This computer"_s);
        QVERIFY(shop.port() != 0);
        QVERIFY(local.port() != 0);

        ServerBrowser browser;
        browser.start();
        QTRY_VERIFY_WITH_TIMEOUT(browser.available(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!browser.servers().isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(browser.settled(), 10000);
        const ServerBrowser::Found found = browser.servers().constFirst();
        QCOMPARE(found.name, u"Back office"_s);
        QCOMPARE(found.address, lan);
        QCOMPARE(found.port, shop.port());
        QCOMPARE(found.path, u"/api"_s);
        QVERIFY(!found.tls);
        QCOMPARE(found.url(), QUrl(u"http://%1:%2/api"_s.arg(lan).arg(shop.port())));
        // Only the server that listens on the network is announced.
        QCOMPARE(browser.servers().size(), 1);

        // What was found answers there.
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(found.url().toString() + u"/time-now"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        delete reply;
    }

    void withoutADaemonNothingIsFound()
    {
        if (!qEnvironmentVariable("OVRA_LAN_ADDRESS").isEmpty())
            QSKIP("This case runs outside the namespace, where no daemon answers.");
        // A system bus that does not exist stands for a computer without avahi-daemon.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/ovra-test-bus");
        ServerBrowser browser;
        browser.start();
        QTRY_VERIFY_WITH_TIMEOUT(browser.settled(), 10000);
        QVERIFY(!browser.available());
        QVERIFY(browser.servers().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLanDiscovery)
#include "tst_landiscovery.moc"
