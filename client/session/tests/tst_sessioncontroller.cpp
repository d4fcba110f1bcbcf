// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/sessioncontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// These tests drive a SessionController through restore, login, refresh and logout, and judge it
// by its public state, by what lies in the cache and by the Authorization header of the next
// request. sessionJson() supplies one session body for both ways in: written to the cache under
// `current` before restore(), or wrapped in a scripted server answer before login() or
// refreshSession(). Its arguments go into the JSON text unescaped, so a quote or backslash in them
// would make parsing fail and yield an empty object. Each test function builds its own Fixture.
QJsonObject sessionJson(const QString &role, const QString &token)
{
    return QJsonDocument::fromJson(uR"({ "admin": { "id": 1, "first_name": "Hana", "last_name": "Tesfaye",
        "phonenumber": "0911000001", "email": "head@demo.example", "role": "%1",
        "created_at": "2024-01-04T05:00:00.000", "updated_at": "2024-01-04T05:00:00.000", "is_active": true,
        "orgId": 1, "registererId": null,
        "org": { "id": 1, "name": "Demo Trading", "created_at": "2024-01-04T05:00:00.000" },
        "stores": [] }, "token": "%2" })"_s.arg(role, token)
                                       .toUtf8())
        .object();
}

/// The client harness and the controller under test.
struct Fixture : ClientHarness
{
    // The controller is built from members of the base class, which C++ constructs before this one
    // and destroys after it.
    SessionController session{api, cache, token};
};

} // namespace

class TestSessionController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restoresTheSavedSession()
    {
        Fixture f;
        // The entry has to be in place before restore() runs, since that call is what turns it
        // into a session.
        QCoro::waitFor(f.cache.write(u"current"_s, sessionJson(u"Manager"_s, u"saved-token"_s)));

        QCoro::waitFor(f.session.restore());
        QVERIFY(f.session.signedIn());
        QCOMPARE(f.session.memberName(), u"Hana Tesfaye"_s);
        QCOMPARE(f.session.token(), std::optional(u"saved-token"_s));
        // The answer is of no interest here; the request is made so that its Authorization header
        // shows which token the API client now uses.
        QCoro::waitFor(f.api.get(u"/stores"_s));
        QCOMPARE(f.lastAuthorization(), "Bearer saved-token"_ba);
    }

    // Each row spoils a different part of the entry: the whole value, the type of `admin`, the
    // type of `token`, and the role's text.
    void unreadableSavedSessionMeansSignedOut_data()
    {
        QTest::addColumn<QJsonValue>("current");
        QTest::addRow("not an object") << QJsonValue(u"token"_s);
        QTest::addRow("admin not an object") << QJsonValue(QJsonObject{{u"admin"_s, 1}, {u"token"_s, u"t"_s}});
        // `admin` is lifted from a well-formed session, so the number 5 as token is the only thing
        // left to reject.
        QTest::addRow("token not text") << QJsonValue(
            QJsonObject{{u"admin"_s, sessionJson(u"Head"_s, u"t"_s)[u"admin"_s]}, {u"token"_s, 5}});
        QTest::addRow("unknown role") << QJsonValue(sessionJson(u"Owner"_s, u"t"_s));
    }

    void unreadableSavedSessionMeansSignedOut()
    {
        QFETCH(QJsonValue, current);
        Fixture f;
        QCoro::waitFor(f.cache.write(u"current"_s, current));

        QCoro::waitFor(f.session.restore());
        QVERIFY(!f.session.signedIn());
        QCoro::waitFor(f.api.get(u"/stores"_s));
        // Without a token the header is still sent, with the word null in the token's place.
        QCOMPARE(f.lastAuthorization(), "Bearer null"_ba);
    }

    void rolesDecideTheQuestions_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("head");
        QTest::addColumn<bool>("headOrManager");
        QTest::addRow("head") << u"Head"_s << true << true;
        QTest::addRow("manager") << u"Manager"_s << false << true;
        QTest::addRow("employee") << u"Employee"_s << false << false;
    }

    void rolesDecideTheQuestions()
    {
        QFETCH(QString, role);
        QFETCH(bool, head);
        QFETCH(bool, headOrManager);
        Fixture f;
        // Both questions are false while signed out, so a true answer further down can only come
        // from the login.
        QVERIFY(!f.session.isHead());
        QVERIFY(!f.session.isHeadOrManager());

        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), sessionJson(role, u"t"_s), u"success"_s)});
        // The employee row expects false twice, the same as before signing in; this check that
        // login() succeeded is what gives that row its meaning.
        QVERIFY(QCoro::waitFor(f.session.login(u"someone"_s, u"secret"_s)));
        QCOMPARE(f.session.isHead(), head);
        QCOMPARE(f.session.isHeadOrManager(), headOrManager);
    }

    void loginSavesTheAnswerAsItCameWithItsServer()
    {
        Fixture f;
        const QJsonObject answer = sessionJson(u"Head"_s, u"fresh"_s);
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), answer, u"success"_s)});
        // The counter is declared before the subscription whose lambda refers to it, so it is
        // destroyed after it.
        int changes = 0;
        auto subscription = f.session.session().subscribe([&](const auto &) { ++changes; });

        // The spaces around both inputs are deliberate: the request body compared below must hold
        // them untrimmed.
        QVERIFY(QCoro::waitFor(f.session.login(u" head@demo.example"_s, u"  pass word "_s)));
        const QJsonObject sent = QJsonDocument::fromJson(f.server.requests()[0].body).object();
        QCOMPARE(sent, QJsonObject(
                           {{u"email_or_phonenumber"_s, u" head@demo.example"_s}, {u"password"_s, u"  pass word "_s}}));
        // The answer as it came, and the server that gave it: the session is that server's.
        QJsonObject kept = answer;
        // `kept` is a copy, so the added key leaves `answer` as the server sent it. The cache must
        // equal that answer plus this one key.
        kept.insert(u"server"_s, f.server.baseUrl().toString());
        QCOMPARE(QCoro::waitFor(f.cache.read(u"current"_s)).toObject(), kept);
        QCOMPARE(f.session.sessionServer(), f.server.baseUrl().toString());
        QCOMPARE(f.session.token(), std::optional(u"fresh"_s));
        QCOMPARE(changes, 2); // the replay on subscribing, then the login
    }

    // One row fails by status, the other arrives with status 200 but carries a token and no
    // `admin`, so success of the request alone is not enough for a login.
    void failedLoginChangesNothing_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addRow("wrong password") << FakeHttpServer::envelope(401, u"Wrong e-mail, phone number or password."_s,
                                                                    QJsonValue(), u"error"_s, 6000);
        QTest::addRow("answer is not a session")
            << FakeHttpServer::envelope(200, QJsonValue(), QJsonObject{{u"token"_s, u"x"_s}}, u"success"_s);
    }

    void failedLoginChangesNothing()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        Fixture f;
        f.server.script({answer});

        QVERIFY(!QCoro::waitFor(f.session.login(u"head@demo.example"_s, u"nope"_s)));
        QVERIFY(!f.session.signedIn());
        // A null read means that no part of the refused answer was stored under `current`.
        QVERIFY(QCoro::waitFor(f.cache.read(u"current"_s)).isNull());
    }

    void refreshReplacesTheTokenOnlyOnSuccess()
    {
        Fixture f;
        QCoro::waitFor(f.cache.write(u"current"_s, sessionJson(u"Head"_s, u"old"_s)));
        QCoro::waitFor(f.session.restore());

        f.server.script({FakeHttpServer::envelope(401, u"Your session has expired. Please log in again."_s,
                                                  QJsonValue(), u"error"_s, 6000)});
        // A refused refresh keeps the member's old token, even though the answer is a 401. The
        // header check below shows that the refresh request itself carried that token.
        QVERIFY(!QCoro::waitFor(f.session.refreshSession()));
        QCOMPARE(f.session.token(), std::optional(u"old"_s));
        QCOMPARE(f.lastAuthorization(), "Bearer old"_ba);

        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), sessionJson(u"Head"_s, u"new"_s), u"success"_s)});
        QVERIFY(QCoro::waitFor(f.session.refreshSession()));
        QCOMPARE(f.server.requests().last().target, "/api/auth/refresh"_ba);
        QCOMPARE(f.session.token(), std::optional(u"new"_s));
        // The dotted key reaches into the object stored under `current`, so this proves that the
        // new token was saved as well as held in memory.
        QCOMPARE(QCoro::waitFor(f.cache.read(u"current.token"_s)).toString(), u"new"_s);
    }

    void logoutErasesTheCache()
    {
        Fixture f;
        QCoro::waitFor(f.cache.write(u"current"_s, sessionJson(u"Head"_s, u"t"_s)));
        // This entry has nothing to do with the session. Finding `settings` null after the logout
        // shows that the erasing goes beyond `current`.
        QCoro::waitFor(f.cache.write(u"settings.theme"_s, u"dark"_s));
        QCoro::waitFor(f.session.restore());

        QCoro::waitFor(f.session.logout());
        QVERIFY(!f.session.signedIn());
        QVERIFY(!f.session.token());
        QVERIFY(QCoro::waitFor(f.cache.read(u"current"_s)).isNull());
        QVERIFY(QCoro::waitFor(f.cache.read(u"settings"_s)).isNull());
        // Asking the API client as well makes sure that the old token is gone from requests, not
        // just from the controller.
        QCoro::waitFor(f.api.get(u"/stores"_s));
        QCOMPARE(f.lastAuthorization(), "Bearer null"_ba);
    }
};

QTEST_GUILESS_MAIN(TestSessionController)
#include "tst_sessioncontroller.moc"
