// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/clock.h"
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/sales/bulksalesqueue.h"
#include "client/sales/salesservice.h"
#include "client/session/appclock.h"
#include "client/shop/storecontroller.h"
#include "client/storage/cachestore.h"
#include "tests/support/apiprobe.h"
#include "tests/support/recordingnoticesink.h"
#include "tests/support/serverlauncher.h"

#include <QJsonArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// Passes HTTP between the client and the server. While `loseAnswers` is set it cuts the
/// client's connection as soon as the server starts answering: the server has done all its
/// work by then, and the client never learns the outcome.
class LosingRelay : public QObject
{
public:
    explicit LosingRelay(quint16 upstreamPort) : m_upstreamPort(upstreamPort)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                relay(client);
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QUrl baseUrl() const { return QUrl(u"http://127.0.0.1:%1/api"_s.arg(m_server.serverPort())); }

    bool loseAnswers = false;
    int lost = 0;

private:
    void relay(QTcpSocket *client)
    {
        auto *upstream = new QTcpSocket(client);
        upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
        if (!upstream->waitForConnected(5000)) {
            client->abort();
            client->deleteLater();
            return;
        }
        const QPointer<QTcpSocket> guardedClient(client);
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
        connect(upstream, &QTcpSocket::readyRead, client, [this, guardedClient, upstream] {
            const QByteArray answer = upstream->readAll();
            if (!guardedClient)
                return;
            if (loseAnswers) {
                ++lost;
                guardedClient->abort();
                guardedClient->deleteLater();
                return;
            }
            guardedClient->write(answer);
        });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(upstream, &QTcpSocket::disconnected, client, [guardedClient] {
            if (guardedClient)
                guardedClient->disconnectFromHost();
        });
        if (client->bytesAvailable() > 0)
            upstream->write(client->readAll());
    }

    quint16 m_upstreamPort;
    QTcpServer m_server;
};

class FixedClock : public Clock
{
public:
    QDateTime now() const override { return time; }
    QDateTime time;
};

} // namespace

/// The offline queue against a real server seeded with the demo organisation: a send whose
/// answer is lost, sent again, records every sale once; a sale beyond the stock stays with
/// the server's reason.
class TestSalesE2e : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerLauncher> m_server;
    std::unique_ptr<ApiProbe> m_probe;
    QString m_token;
    QDate m_today;

    /// A client whose requests pass through the relay.
    struct Client
    {
        QTemporaryDir documents;
        AccessToken token;
        RecordingNoticeSink notices;
        ApiClient api;
        CacheStore cache{documents.path()};
        FixedClock clock;
        StoreController stores{api, cache};
        SalesService sales{api, cache, stores};
        BulkSalesQueue queue{api, cache, notices, sales, clock};

        Client(const QUrl &base, const QString &signedIn) : api(base, token, notices)
        {
            token.set(signedIn);
            QCoro::waitFor(cache.open());
            // A minute ago in business time, so the sales fall on the server's today.
            clock.time = AppClock::businessTimeOf(QDateTime::currentDateTimeUtc()).addSecs(-60);
        }
    };

    /// A stock row of a shop holding at least `atLeast`, as the stock list sends it.
    std::optional<Inventory> shopRow(double atLeast)
    {
        const QJsonArray rows = m_probe->call("GET", u"/inventory"_s, {}, m_token).data.toArray();
        for (const QJsonValue &row : rows) {
            const QJsonObject object = row.toObject();
            if (object.value(u"store"_s).toObject().value(u"type"_s) == u"Shop"_s &&
                object.value(u"quantity"_s).toDouble() >= atLeast)
                return Inventory::fromJson(object);
        }
        return std::nullopt;
    }

    qsizetype salesToday()
    {
        return m_probe->call("GET", u"/sales?date="_s + m_today.toString(Qt::ISODate), {}, m_token)
            .data.toArray()
            .size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ServerLauncher::Options options;
        options.demo = true;
        m_server = std::make_unique<ServerLauncher>(options);
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        m_probe = std::make_unique<ApiProbe>(m_server->baseUrl());
        m_token = m_probe->login(u"head@demo.example"_s, m_server->demoHeadPassword());
        QVERIFY(!m_token.isEmpty());
        m_today = AppClock::businessTimeOf(QDateTime::currentDateTimeUtc()).addSecs(-60).date();
    }

    void lostAnswerThenSendingAgainRecordsEachSaleOnce()
    {
        LosingRelay relay(m_server->port());
        QVERIFY(relay.listen());
        Client client(relay.baseUrl(), m_token);
        const auto row = shopRow(3);
        QVERIFY(row && row->store);
        // Three identical sales queued within the same minute: only their ids tell them apart.
        for (int n = 0; n < 3; ++n) {
            QCoro::waitFor(client.queue.enqueueSale(*row, *row->store, Number(1), Number(100), std::nullopt, m_today));
        }
        const qsizetype before = salesToday();

        relay.loseAnswers = true;
        QVERIFY(!QCoro::waitFor(client.queue.sendQueue()));
        QVERIFY(relay.lost >= 1);
        QCOMPARE(client.queue.count(), 3);  // the client cannot know, so it keeps them
        QCOMPARE(salesToday(), before + 3); // while the server has recorded them

        relay.loseAnswers = false;
        QVERIFY(QCoro::waitFor(client.queue.sendQueue()));
        QCOMPARE(client.queue.count(), 0);
        QCOMPARE(salesToday(), before + 3); // nothing twice
        QVERIFY2(client.notices.notices.size() >= 1, "the server's answer is shown");
        const QString said = client.notices.notices.last().text;
        QVERIFY2(said.contains(u"3 already recorded"_s), qPrintable(said));
    }

    void saleBeyondTheStockStaysWithTheServersReason()
    {
        Client client(m_server->baseUrl(), m_token);
        const auto row = shopRow(2);
        QVERIFY(row && row->store && row->quantity);
        const double stock = row->quantity->toDouble();
        QCoro::waitFor(client.queue.enqueueSale(*row, *row->store, Number(1), Number(50), std::nullopt, m_today));
        QCoro::waitFor(
            client.queue.enqueueSale(*row, *row->store, Number(stock * 10), Number(50), u"too many"_s, m_today));
        QCoro::waitFor(client.queue.enqueueSale(*row, *row->store, Number(1), Number(55), std::nullopt, m_today));
        const qsizetype before = salesToday();

        QVERIFY(QCoro::waitFor(client.queue.sendQueue()));
        QCOMPARE(salesToday(), before + 2);
        QCOMPARE(client.queue.count(), 1);
        const QJsonObject left = client.queue.records().value().constFirst();
        QCOMPARE(left.value(u"note"_s).toString(), u"too many"_s);
        QVERIFY2(left.value(u"reason"_s).toString().startsWith(u"Not enough stock"_s),
                 qPrintable(left.value(u"reason"_s).toString()));
        QCOMPARE(client.notices.notices.last().text, u"2 sales recorded, 1 rejected."_s);
        // The day's sales were read again and cached.
        QCOMPARE(QCoro::waitFor(client.sales.cachedDaySalesAll(m_today)).size(), salesToday());
    }

    void cleanupTestCase() { m_server.reset(); }
};

QTEST_GUILESS_MAIN(TestSalesE2e)
#include "tst_sales_e2e.moc"
