// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the server at run time: the sheet's form completes and checks an address before the
// client switches to it, refuses plain HTTP to the internet without consent, and the choice is
// kept for the next start; switching while signed in signs out first.
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/net/connectivitywatcher.h"
#include "client/session/serverform.h"
#include "client/session/serverswitch.h"
#include "client/storage/savedserver.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/recordingnoticesink.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
/// The client's side of a switch: its API client on the build's address, the watcher, the file.
struct Client
{
    // Runs the real form, switch, API client and saved file against a scripted HTTP server on the
    // loopback address, with the session replaced by plain fields. A test scripts the answers,
    // types an address carrying the fake server's port and submits, then compares the base URL,
    // the saved file and the sign-out count. Each test builds its own `Client`, so no choice leaks
    // into the next through the file. The members depend on their order: the directory comes
    // before the file in it, and the switch after all it refers to.
    QTemporaryDir dir;
    AccessToken token;
    RecordingNoticeSink notices;
    // Port 1 keeps the starting address different from the fake server's, so using that server is
    // a real change of URL.
    ApiClient api{QUrl(u"http://127.0.0.1:1/api"_s), token, notices};
    ConnectivityWatcher watcher{{}, [](bool) {}};
    SavedServer saved{dir.filePath(u"server.conf"_s)};
    int signOuts = 0;
    bool keepSession = false;
    bool signedIn = false;
    // Both callbacks read the fields when called, so a test can set `keepSession` or `signedIn`
    // after the client is built.
    ServerSwitch servers{api, watcher, saved,
                         [this]() -> QCoro::Task<bool> {
                             ++signOuts;
                             co_return !keepSession;
                         },
                         [this] { return signedIn; }};
    ServerForm form;
    Client() { form.setServers(&servers); }

    /// Submits and waits for the form to finish; whether it switched.
    bool submit()
    {
        // A new spy for each call counts this submission alone, which lets one test submit several
        // times.
        QSignalSpy switched(&form, &ServerForm::switched);
        form.submit();
        // The limit is well above the 5000 ms transfer timeout in `ServerSwitch::check`, so a
        // silent server ends the check before this wait gives up.
        if (!QTest::qWaitFor([&] { return !form.busy(); }, 15000))
            return false;
        return switched.count() == 1;
    }
};

FakeHttpServer::Answer timeNow()
{
    // The time goes in as text because `check` accepts only an envelope whose `data` is a string.
    return FakeHttpServer::envelope(200, QJsonValue(), u"2027-01-03T12:00:00.000Z"_s, u"success"_s);
}
} // namespace

class TestServerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anAnsweringServerIsUsedAndKept()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.script({timeNow()});
        Client client;
        QSignalSpy changed(&client.servers, &ServerSwitch::serverChanged);
        // Only host and port are typed; the request target and the base URL expected below show
        // that the form adds `http` and `/api`.
        client.form.address()->setText(u"127.0.0.1:%1"_s.arg(server.port()));
        QVERIFY(client.submit());
        QCOMPARE(server.requests().constFirst().target, QByteArray("/api/time-now"));
        const QUrl chosen(u"http://127.0.0.1:%1/api"_s.arg(server.port()));
        QCOMPARE(client.api.baseUrl(), chosen);
        QCOMPARE(client.servers.shownAddress(), u"127.0.0.1:%1"_s.arg(server.port()));
        QCOMPARE(changed.count(), 1);
        // `signedIn` is false here and the callback still ran: `use` calls it for a changed URL,
        // while `signedIn` decides only whether the member is asked.
        QCOMPARE(client.signOuts, 1);
        // The next start finds it.
        QCOMPARE(SavedServer(client.saved.filePath()).load(), std::optional(SavedServer::Choice{chosen, false}));
    }

    void anAddressIsCheckedBeforeItIsUsed_data()
    {
        QTest::addColumn<QString>("typed"); // PORT: the fake server's
        QTest::addColumn<QList<FakeHttpServer::Answer>>("answers");
        QTest::addColumn<QString>("error");
        // The rows without answers expect an error from the typed text alone; the others need a
        // reply from the fake server.
        QTest::addRow("nothing typed") << u""_s << QList<FakeHttpServer::Answer>{} << u"Server address is required!"_s;
        QTest::addRow("not an address") << u"shop pc"_s << QList<FakeHttpServer::Answer>{}
                                        << u"Type a host name or address, such as shop-pc or 192.168.1.20:3000"_s;
        QTest::addRow("plain http to the internet")
            << u"http://shop.example.com"_s << QList<FakeHttpServer::Answer>{}
            << u"This server is beyond the local network: use https, or allow an unencrypted connection."_s;
        // A connection closed without a reply has no HTTP status, which `check` reports as
        // `noAnswer`.
        QTest::addRow("nobody answers") << u"127.0.0.1:PORT"_s << QList{FakeHttpServer::close()}
                                        << u"No server answers at 127.0.0.1:PORT."_s;
        // The status is 200, but HTML parses to an empty JSON object, so the envelope test turns
        // it down.
        QTest::addRow("another kind of server")
            << u"127.0.0.1:PORT"_s << QList{FakeHttpServer::raw(200, "<html>router</html>")}
            << u"127.0.0.1:PORT answers, but it is not an Ovra server."_s;
        // A 404 is a reply error with an HTTP status, so the message must say that something
        // answers there, not that nobody does.
        QTest::addRow("an error page") << u"127.0.0.1:PORT"_s
                                       << QList{FakeHttpServer::json(404, QJsonObject{{u"error"_s, u"no"_s}})}
                                       << u"127.0.0.1:PORT answers, but it is not an Ovra server."_s;
    }

    void anAddressIsCheckedBeforeItIsUsed()
    {
        QFETCH(QString, typed);
        QFETCH(QList<FakeHttpServer::Answer>, answers);
        QFETCH(QString, error);
        FakeHttpServer server;
        QVERIFY(server.listen());
        if (!answers.isEmpty())
            server.script(answers);
        const QString port = QString::number(server.port());
        Client client;
        const QUrl before = client.api.baseUrl();
        // The port is known only once the server listens, so the placeholder is filled in here,
        // and in the expected message in the same way.
        client.form.address()->setText(QString(typed).replace(u"PORT"_s, port));
        QVERIFY(!client.submit());
        QCOMPARE(client.form.address()->error(), QString(error).replace(u"PORT"_s, port));
        // A refused address must leave no trace: same base URL, no sign-out and nothing in the
        // file.
        QCOMPARE(client.api.baseUrl(), before);
        QCOMPARE(client.signOuts, 0);
        QVERIFY(!client.saved.load());
    }

    void consentOpensPlainHttpBeyondTheNetwork()
    {
        Client client;
        // `needsConsent` follows the typed text, so nothing is submitted here. A public name over
        // `http` needs consent, a bare private address does not, and neither does the same public
        // name over `https`.
        client.form.address()->setText(u"http://shop.example.com"_s);
        QVERIFY(client.form.needsConsent());
        client.form.address()->setText(u"192.168.1.20"_s);
        QVERIFY(!client.form.needsConsent());
        client.form.address()->setText(u"https://shop.example.com"_s);
        QVERIFY(!client.form.needsConsent());
        // The consent belongs to the address it was given for.
        client.form.setUnencryptedAllowed(true);
        client.form.reset();
        QVERIFY(!client.form.unencryptedAllowed());
    }

    void keepingTheSessionKeepsTheServer()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.script({timeNow()});
        Client client;
        client.keepSession = true;
        const QUrl before = client.api.baseUrl();
        client.form.address()->setText(u"127.0.0.1:%1"_s.arg(server.port()));
        QVERIFY(!client.submit());
        // One sign-out call shows that the address passed its check and the switch stopped at the
        // declined sign-out, before saving.
        QCOMPARE(client.signOuts, 1);
        QCOMPARE(client.api.baseUrl(), before);
        QVERIFY(!client.saved.load());
    }

    void aMemberSignedInIsAskedFirst()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.script({timeNow()});
        Client client;
        client.signedIn = true;
        QSignalSpy asked(&client.form, &ServerForm::signOutNeeded);
        const QUrl before = client.api.baseUrl();
        client.form.address()->setText(u"127.0.0.1:%1"_s.arg(server.port()));
        QVERIFY(!client.submit());
        QCOMPARE(asked.count(), 1);
        // The question comes before `use`, so asking has not touched the session.
        QCOMPARE(client.signOuts, 0);
        QCOMPARE(client.api.baseUrl(), before);
        // Confirmed, the same form switches and signs out.
        client.form.setSignOutConfirmed(true);
        QVERIFY(client.submit());
        // The count stays at one from the first submission: the confirmed one goes through without
        // asking again.
        QCOMPARE(asked.count(), 1);
        QCOMPARE(client.signOuts, 1);
        QCOMPARE(client.api.baseUrl(), QUrl(u"http://127.0.0.1:%1/api"_s.arg(server.port())));
        // The server already in use asks nothing.
        client.form.reset();
        // `signedIn` is still true, but `wouldSignOut` is false for the URL already in use, and
        // `use` skips the sign-out for it as well.
        client.form.address()->setText(client.api.baseUrl().toString());
        QVERIFY(client.submit());
        QCOMPARE(asked.count(), 1);
    }

    void aFoundServerIsPicked()
    {
        Client client;
        // No search was started, so an empty list gives the final note and not the one for a
        // search under way.
        QCOMPARE(client.servers.searchNote(), u"No servers found on this network"_s);
        // The rows are handed over directly, so the test needs no real server on the network.
        client.servers.showFound({{u"Back office"_s, u"vm.local"_s, u"192.168.1.20"_s, 3000, u"/api"_s, false},
                                  {u"Head office"_s, u"hq.local"_s, u"10.0.0.7"_s, 443, u"/api"_s, true}});
        QCOMPARE(client.servers.found()->rowCount(), 2);
        QCOMPARE(client.servers.searchNote(), QString());
        const QModelIndex second = client.servers.found()->index(1);
        // The shown address leaves out the scheme and the `/api` path, and port 443 does not
        // appear for `https`.
        QCOMPARE(second.data(FoundServersModel::AddressRole).toString(), u"hq.local"_s);
        QCOMPARE(second.data(FoundServersModel::DetailRole).toString(), u"Encrypted (https)"_s);
        // The first row is not encrypted, and picking it fills in its numeric address with port
        // and path, not `vm.local`.
        client.form.pick(0);
        QCOMPARE(client.form.address()->text(), u"http://192.168.1.20:3000/api"_s);
        client.form.pick(7); // nothing there: nothing changes
        QCOMPARE(client.form.address()->text(), u"http://192.168.1.20:3000/api"_s);
    }
};

// No window is needed, only the event loop that drives the network replies and the coroutines.
QTEST_GUILESS_MAIN(TestServerForm)
#include "tst_serverform.moc"
