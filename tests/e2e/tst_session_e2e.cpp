// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/session/appclock.h"
#include "client/session/clocksync.h"
#include "client/session/sessioncontroller.h"
#include "client/storage/cachestore.h"
#include "tests/support/recordingnoticesink.h"
#include "tests/support/serverlauncher.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

/// The session against a real server seeded with the demo organisation.
class TestSessionE2e : public QObject
{
    Q_OBJECT

private:
    // Started once in `initTestCase` and shared by the cases, so what one case does on the server
    // is still there for the next; only the clients are built afresh.
    std::unique_ptr<ServerLauncher> m_server;
    QString m_password;

    /// A client with its own cache, token and notices, as the application builds them.
    struct Client
    {
        // The order of these members matters: the folder must exist before `cache` takes its path,
        // and `api`, `cache` and `token` before `session` is handed them. Destruction runs in
        // reverse, so the folder goes last.
        QTemporaryDir documents;
        AccessToken token;
        RecordingNoticeSink notices;
        ApiClient api;
        CacheStore cache{documents.path()};
        SessionController session{api, cache, token};

        explicit Client(const QUrl &base) : api(base, token, notices) { QCoro::waitFor(cache.open()); }
    };

private Q_SLOTS:
    void initTestCase()
    {
        ServerLauncher::Options options;
        options.demo = true;
        m_server = std::make_unique<ServerLauncher>(options);
        // When this check fails, Qt Test runs none of the cases, so they may use `m_server`
        // without testing it.
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        m_password = m_server->demoHeadPassword();
        QVERIFY(!m_password.isEmpty());
    }

    void wrongPasswordIsRefusedWithTheServersWords()
    {
        Client client(m_server->baseUrl());
        QVERIFY(!QCoro::waitFor(client.session.login(u"head@demo.example"_s, u"not-the-password"_s)));
        QVERIFY(!client.session.signedIn());
        // The count is checked before the first entry is read, since a failed QCOMPARE leaves the
        // function.
        QCOMPARE(client.notices.notices.size(), 1);
        QCOMPARE(client.notices.notices[0].text, u"Wrong e-mail, phone number or password."_s);
        QCOMPARE(client.notices.notices[0].kind, ToastTypes::error);
        // The duration is optional, so a notice without one would fail here as well.
        QCOMPARE(client.notices.notices[0].duration, std::optional(6000ms));
        QCOMPARE(client.notices.pulses, QList<int>{2});
        // A refused login must leave no session behind in the cache, not just none in memory.
        QVERIFY(QCoro::waitFor(client.cache.read(u"current"_s)).isNull());
    }

    void headLogsInRefreshesAndLogsOut()
    {
        Client client(m_server->baseUrl());
        QVERIFY(QCoro::waitFor(client.session.login(u"head@demo.example"_s, m_password)));
        QVERIFY(client.session.isHead());
        QCOMPARE(client.session.memberName(), u"Hana Tesfaye"_s);
        QVERIFY(client.notices.notices.isEmpty()); // login answers without a message
        // Copied out before the refresh, so that the old and the new token can be compared.
        const QString first = *client.session.token();
        QCOMPARE(QCoro::waitFor(client.cache.read(u"current.token"_s)).toString(), first);
        QVERIFY(QCoro::waitFor(client.api.get(u"/stores"_s)).ok);

        // The refresh has to bring a different token, and the cached copy has to change with it.
        // The request that follows shows that the server accepts the new one.
        QVERIFY(QCoro::waitFor(client.session.refreshSession()));
        const QString second = *client.session.token();
        QVERIFY(second != first);
        QCOMPARE(QCoro::waitFor(client.cache.read(u"current.token"_s)).toString(), second);
        const ApiResult stores = QCoro::waitFor(client.api.get(u"/stores"_s));
        QVERIFY(stores.ok);
        // The count comes from the demo seed, so a change to the seeded stores shows up here.
        QCOMPARE(stores.data.toArray().size(), 3);

        QCoro::waitFor(client.session.logout());
        QVERIFY(!client.session.signedIn());
        QVERIFY(QCoro::waitFor(client.cache.read(u"current"_s)).isNull());
        // The same `api` worked before the logout, so its failure now comes from the session
        // having ended.
        const ApiResult afterwards = QCoro::waitFor(client.api.get(u"/stores"_s));
        QVERIFY(!afterwards.ok);
        QCOMPARE(client.notices.notices.last().text, u"Please log in."_s);
    }

    void phoneNumberLogsInToo()
    {
        Client client(m_server->baseUrl());
        QVERIFY(QCoro::waitFor(client.session.login(u"0911000001"_s, m_password)));
        QVERIFY(client.session.isHeadOrManager());
    }

    void clockFollowsTheServer()
    {
        Client client(m_server->baseUrl());
        QVERIFY(QCoro::waitFor(client.session.login(u"head@demo.example"_s, m_password)));
        // The clock starts in the year 2000 and its second source stays at 0, so only a working
        // sync can bring it near the present.
        AppClock clock([] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); }, [] { return qint64(0); });
        ClockSync sync(
            client.api, clock, [] { return true; }, [&] { return client.session.signedIn(); });
        QDate refreshed;
        // Set before `run`. `refreshed` stays an invalid date until the callback is called, so the
        // comparison below also fails if it never is.
        sync.setDayRefresh([&](QDate day) { refreshed = day; });

        QVERIFY(QCoro::waitFor(sync.run()));
        // The server's clock is this machine's: business time is UTC plus three hours.
        const QDateTime expected = AppClock::businessTimeOf(QDateTime::currentDateTimeUtc());
        // The two times are read at different moments, so a gap under a minute in either direction
        // passes: 12:00:29 against 12:00:31 gives 2.
        QVERIFY(qAbs(clock.now().secsTo(expected)) < 60);
        QCOMPARE(refreshed, clock.now().date());
        QVERIFY(client.notices.notices.isEmpty());
    }

    void cleanupTestCase() { m_server.reset(); }
};

// Runs under a QCoreApplication, which gives the event loop that the network calls need without
// requiring a display.
QTEST_GUILESS_MAIN(TestSessionE2e)
#include "tst_session_e2e.moc"
