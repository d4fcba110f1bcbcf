// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/tests/demoserverfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
/// JSON written with single quotes, so the cases read without escapes.
QByteArray q(const char *text)
{
    QByteArray bytes(text);
    bytes.replace('\'', '"');
    return bytes;
}
} // namespace

/// The API over HTTP against a real server on a free port, seeded with the demo
/// organisation, on a fresh SQLite file (or a fresh PostgreSQL database when
/// OVRA_TEST_BACKEND=postgres): envelope, sessions, the role table, organisation
/// isolation, validation, stock arithmetic and racing transfers.
class TestServerApi : public DemoServerFixture
{
    Q_OBJECT

private:
    // Any role other than head or manager gets the employee's token, so a new role needs its own
    // branch here before a data row can use it.
    QString tokenOf(const QString &role)
    {
        return role == u"head"_s ? m_head : role == u"manager"_s ? m_manager : m_employee;
    }

    /// A new catalogue item; returns its id.
    int newItem(const QString &name)
    {
        const auto answer = api().call("POST", u"/items"_s, {{u"name"_s, name}}, m_head);
        // A refusal is only logged, and the id then reads as 0 because the answer has no such
        // field. Callers go on with that 0, so the warning with the raw answer is what explains
        // their later failure.
        if (answer.status != 201)
            qWarning() << answer.raw;
        return answer.data.toObject().value(u"id"_s).toInt();
    }

    // Adds up an item's quantity over the three seeded stores. A store without a row for the item
    // counts as 0. Transfers only move units between stores, so this sum has to stay the same
    // across them, whether they succeed or are refused.
    double totalOf(int item)
    {
        double total = 0;
        for (int store : {central, riverside, storage})
            total += row(store, item).value(u"quantity"_s).toDouble();
        return total;
    }

    // Reads the id from the head's staff list, as the mailed login does not hand it to the tests.
    // The comparison is exact, so the e-mail must be written as it is stored. 0 means no such
    // account, which is why a caller can check for an id above 0.
    int adminIdOf(const QString &email)
    {
        for (const QJsonValue &admin : api().call("GET", u"/admins"_s, {}, m_head).data.toArray()) {
            if (admin.toObject().value(u"email"_s).toString() == email)
                return admin.toObject().value(u"id"_s).toInt();
        }
        return 0;
    }

    /// An account made through POST /admins, logged in with its mailed password.
    QString newAccount(const QString &email, const QString &role, int store)
    {
        QJsonObject body{
            {u"first_name"_s, u"Test"_s}, {u"last_name"_s, u"Person"_s}, {u"email"_s, email}, {u"role"_s, role}};
        // A store of 0 leaves store_id out of the body altogether instead of sending an id that
        // the server would look up.
        if (store)
            body.insert(u"store_id"_s, store);
        const auto created = api().call("POST", u"/admins"_s, body, m_head);
        if (created.status != 201)
            qWarning() << created.raw;
        // The password exists only in the mail the server wrote, so the login also proves that the
        // mail was sent and holds the right password. Callers check that the returned token is not
        // empty before they rely on it.
        return api().login(email, m_server->mailedPassword(email));
    }

private Q_SLOTS:
    // Runs once, before the other slots. All of them share this one server and its database, so
    // stores, items and stock made by one remain for the next. That is why tests use names of
    // their own and compare before and after rather than fixed totals. A skip or failure here
    // keeps the other slots from running.
    void initTestCase()
    {
        if (!backendAvailable())
            QSKIP("No PostgreSQL cluster for this run (OVRA_TEST_PG_URL is not set).");
        QVERIFY2(startServer(), qPrintable(m_server->errorText()));
        // The seeded head's password is needed for the logins below, and later tests use it again
        // to open sessions of their own.
        QVERIFY(!m_server->demoHeadPassword().isEmpty());
        logInDemoAccounts();
        QVERIFY(!m_head.isEmpty() && !m_manager.isEmpty() && !m_employee.isEmpty());
    }

    void cleanupTestCase() { stopServer(); }

    void answersInTheEnvelope()
    {
        const auto stores = api().call("GET", u"/stores"_s, {}, m_head);
        QCOMPARE(stores.status, 200);
        QCOMPARE(stores.header("Content-Type"), "application/json; charset=utf-8"_ba);
        QCOMPARE(stores.header("Cache-Control"), "no-store"_ba);
        // The raw bytes are compared because parsing into a QJsonObject would lose the order of
        // the fields. Clients get the envelope in this order: output, data, informType,
        // milliseconds. The text stops before the creation time, which changes from run to run.
        QVERIFY(stores.raw.startsWith(q("{'output':null,'data':[{'id':1,'name':'Central Shop','address':'Churchill "
                                        "Ave','type':'Shop','created_at':'")));
        QVERIFY(stores.raw.endsWith(q(",'informType':'success','milliseconds':null}")));
        // Business-local wall-clock time: milliseconds, no zone.
        static const QRegularExpression local(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"_s);
        QVERIFY(local.match(stores.data.toArray().at(0).toObject().value(u"created_at"_s).toString()).hasMatch());

        // This route answers without a token. Its time is in UTC and ends in Z, unlike the
        // created_at checked above, which carries no zone; a client must not read the two in the
        // same way.
        const auto time = api().call("GET", u"/time-now"_s);
        QCOMPARE(time.status, 200);
        QVERIFY(time.envelope.value(u"output"_s).isNull());
        QVERIFY(QDateTime::fromString(time.data.toString(), Qt::ISODateWithMs).isValid());
        QVERIFY(time.data.toString().endsWith(u'Z'));
    }

    void routeFailures_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addRow("unknown route") << "GET"_ba << u"/nothing"_s << 404 << u"Not found."_s;
        QTest::addRow("trailing slash") << "GET"_ba << u"/stores/"_s << 404 << u"Not found."_s;
        // The path exists for other methods, so the answer is 405 and not the 404 of an unknown
        // path.
        QTest::addRow("method of another route") << "DELETE"_ba << u"/stores"_s << 405 << u"Method not allowed."_s;
        QTest::addRow("id not a number") << "PATCH"_ba << u"/stores/abc"_s << 400 << u"Invalid id in the path."_s;
        // Ids start at 1, so 0 is refused as malformed with 400 before any lookup. The 999999 in
        // the next row is well formed and gets as far as the lookup, hence 404 there.
        QTest::addRow("id zero") << "DELETE"_ba << u"/items/0"_s << 400 << u"Invalid id in the path."_s;
        QTest::addRow("id of another organisation or none")
            << "GET"_ba << u"/items/999999"_s << 404 << u"Item not found."_s;
    }
    // The head's token is sent with each request, so neither a missing login nor a role can be the
    // reason for the refusal. Every failure has to come in the same envelope: type error, shown
    // for 6000 milliseconds, and null data.
    void routeFailures()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, output);
        const auto answer = api().send({method, path, {}, m_head, {}});
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.output, output);
        QCOMPARE(answer.informType, u"error"_s);
        QCOMPARE(answer.milliseconds.toInt(), 6000);
        QVERIFY(answer.data.isNull());
    }

    void refusesBadTokens_data()
    {
        QTest::addColumn<QByteArray>("authorization");
        // An empty value means that the header is not sent at all, which the test tells apart from
        // a header with a useless token.
        QTest::addRow("no header") << QByteArray();
        // This is what a client sends when it joins a token it no longer has into the header text.
        QTest::addRow("signed out client") << "Bearer null"_ba;
        QTest::addRow("malformed") << "Bearer abc"_ba;
        QTest::addRow("forged") << "Bearer AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_ba;
        QTest::addRow("other scheme") << "Basic AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_ba;
    }
    void refusesBadTokens()
    {
        QFETCH(QByteArray, authorization);
        // The request's own token field stays empty and the header is added by hand, since rows
        // such as the Basic one cannot be expressed as a token. All rows expect the same status
        // and text, so the answer does not tell which part of the header was wrong.
        ApiProbe::Request request{"GET", u"/stores"_s, {}, QString(), {}};
        if (!authorization.isEmpty())
            request.headers << qMakePair("authorization"_ba, authorization);
        const auto answer = api().send(request);
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.output, u"Please log in."_s);
    }

    void logsInByEmailOrPhone()
    {
        const QString password = m_server->demoHeadPassword();
        QVERIFY(!api().login(u"HEAD@demo.example"_s, password).isEmpty());
        // The phone number is sent with a space and a hyphen, so the server has to reduce it to
        // its digits before it looks for the account.
        const auto byPhone = api().call("POST", u"/auth/login"_s,
                                        {{u"email_or_phonenumber"_s, u"0911 000-001"_s}, {u"password"_s, password}});
        QCOMPARE(byPhone.status, 200);
        QVERIFY(byPhone.envelope.value(u"output"_s).isNull());
        const QJsonObject admin = byPhone.data.toObject().value(u"admin"_s).toObject();
        QCOMPARE(admin.value(u"org"_s).toObject().value(u"name"_s).toString(), u"Demo Trading"_s);
        QVERIFY(admin.value(u"stores"_s).isArray());
        // Searching the raw answer covers every level of the JSON, so neither a password nor a
        // hash can slip out under any field with that word in its name.
        QVERIFY(!byPhone.raw.contains("password"));
        QCOMPARE(byPhone.data.toObject().value(u"token"_s).toString().size(), 43);

        const auto wrong =
            api().call("POST", u"/auth/login"_s,
                       {{u"email_or_phonenumber"_s, u"head@demo.example"_s}, {u"password"_s, u"wrong-password"_s}});
        QCOMPARE(wrong.status, 401);
        QCOMPARE(wrong.output, u"Wrong e-mail, phone number or password."_s);
        const auto unknown =
            api().call("POST", u"/auth/login"_s,
                       {{u"email_or_phonenumber"_s, u"nobody@demo.example"_s}, {u"password"_s, password}});
        // An unknown e-mail gets the same text as a wrong password, so a login answer never shows
        // whether an account exists.
        QCOMPARE(unknown.output, wrong.output);
    }

    void locksANameAfterFiveFailures()
    {
        const QJsonObject attempt{{u"email_or_phonenumber"_s, u"Locked@Example.com"_s},
                                  {u"password"_s, u"nope-nope"_s}};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(api().call("POST", u"/auth/login"_s, attempt).status, 401);
        const auto locked = api().call("POST", u"/auth/login"_s,
                                       {{u"email_or_phonenumber"_s, u"locked@example.com"_s}, {u"password"_s, u"x"_s}});
        QCOMPARE(locked.status, 429);
        QCOMPARE(locked.output, u"Too many failed attempts. Try again in 15 minutes."_s);
    }

    // A refresh opens a new session and leaves the old token usable for a short while, so requests
    // already under way with it still get their answer. Both tokens are therefore tried right
    // after the refresh; a wait of a minute or more before the last line would change its result.
    void refreshLeavesTheOldTokenBriefly()
    {
        const QString old = api().login(u"head@demo.example"_s, m_server->demoHeadPassword());
        const auto refreshed = api().call("GET", u"/auth/refresh"_s, {}, old);
        QCOMPARE(refreshed.status, 200);
        const QString fresh = refreshed.data.toObject().value(u"token"_s).toString();
        QVERIFY(!fresh.isEmpty() && fresh != old);
        QCOMPARE(api().call("GET", u"/stores"_s, {}, fresh).status, 200);
        QCOMPARE(api().call("GET", u"/stores"_s, {}, old).status, 200); // still inside its 60 seconds
    }

    void changesPasswordAndRevokesOtherSessions()
    {
        const QString email = u"changer@demo.example"_s;
        // Two sessions of one account: `first` makes the change and must survive it, `second`
        // stands for another device and must be closed by it.
        const QString first = newAccount(email, u"Employee"_s, riverside);
        QVERIFY(!first.isEmpty());
        const QString mailed = m_server->mailedPassword(email);
        const QString second = api().login(email, mailed);

        auto change = [&](const QString &oldPassword, const QString &newPassword) {
            return api().call("PATCH", u"/auth/change-password"_s,
                              {{u"oldPassword"_s, oldPassword}, {u"newPassword"_s, newPassword}}, first);
        };
        // The length must be 8 to 15. "short" has 5 characters and the next one has 16, so both
        // sides of the range are tried. These refusals are status 400, as the input is malformed,
        // while a wrong old password is well-formed input that cannot be carried out and gets 422.
        QCOMPARE(change(mailed, u"short"_s).output, u"The new password must be 8 to 15 characters long."_s);
        QCOMPARE(change(mailed, u"sixteen-chars-xx"_s).status, 400);
        const auto wrongOld = change(u"not-the-password"_s, u"new-secret-1"_s);
        QCOMPARE(wrongOld.status, 422);
        QCOMPARE(wrongOld.output, u"The old password is not correct."_s);
        QCOMPARE(change(mailed, mailed).output, u"The new password must differ from the old one."_s);
        // The new password has 14 characters counting the space at each end. They belong to the
        // password, and the login at the end of the test succeeds only if both the change and the
        // login keep them.
        const auto done = change(mailed, u" new secret 1 "_s);
        QCOMPARE(done.status, 200);
        QCOMPARE(done.output, u"Password changed."_s);

        // Refused changes must not have touched any session, and the accepted one closes the
        // others but not the one that asked for it. The order matters: both tokens are tried only
        // after the change is done.
        QCOMPARE(api().call("GET", u"/stores"_s, {}, first).status, 200);
        QCOMPARE(api().call("GET", u"/stores"_s, {}, second).status, 401);
        QVERIFY(!api().login(email, u" new secret 1 "_s).isEmpty()); // never trimmed
    }

    // A login that checked the old password just before a change commits must not leave a usable
    // session behind. Each round sends a change and, a little later, a login with the old
    // password, then tries the token the login gave. Whatever order the server handles them in,
    // that token has to be refused once the change is done.
    void aLoginRacingAPasswordChangeDoesNotOutliveIt()
    {
        const QString email = u"racer@demo.example"_s;
        const QString keeper = newAccount(email, u"Employee"_s, riverside);
        QVERIFY(!keeper.isEmpty());
        QString password = m_server->mailedPassword(email);
        // One request on its own connection from `source`, sent now; read by `answer`.
        const auto open = [&](const QString &source, const QByteArray &method, const QByteArray &path,
                              const QJsonObject &body, const QString &token) {
            auto socket = std::make_unique<QTcpSocket>();
            // Binding to a chosen loopback address makes the server see each request as coming
            // from a different client, which matters because failed logins are throttled by
            // address.
            socket->bind(QHostAddress(source));
            socket->connectToHost(u"127.0.0.1"_s, m_server->port());
            socket->waitForConnected(5000);
            const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
            // The request is written by hand so that it leaves at a known moment and its answer
            // can be collected later. Connection: close makes the server end the connection after
            // the answer, which is how the reader knows that it has all of it. Content-Length is
            // the size of the JSON in bytes.
            socket->write(method + ' ' + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
                          "Authorization: Bearer " + token.toLatin1() +
                          "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(json.size()) +
                          "\r\n\r\n" + json);
            // Without the flush the bytes could stay in Qt's buffer until the event loop next
            // runs, and the timing between the two requests would be lost.
            socket->flush();
            return socket;
        };
        // Reads until the server closes the connection or 30 seconds pass without data, then takes
        // what is still buffered. The body starts four bytes after the start of the blank line.
        // The status is the three characters at offset 9, right after "HTTP/1.1 ". A refused login
        // has no token, so the second value is then empty.
        const auto answer = [](QTcpSocket &socket) {
            QByteArray bytes;
            while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
                bytes += socket.readAll();
            bytes += socket.readAll();
            const QJsonObject envelope = QJsonDocument::fromJson(bytes.mid(bytes.indexOf("\r\n\r\n") + 4)).object();
            return std::pair(bytes.mid(9, 3).toInt(),
                             envelope.value(u"data"_s).toObject().value(u"token"_s).toString());
        };
        // Password hashing takes most of a login's time and depends on the machine, so it is
        // measured here and the delays below are made from it instead of from fixed milliseconds.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!api().login(email, password).isEmpty());
        const qint64 oneLogin = timer.elapsed();

        // Logins with the old password sent while a change is on its way,
        // at offsets that span the change's two hashes and its commit.
        int outlived = 0;
        // The delay grows by a quarter of a login each round. If a login takes 200 ms, the delays
        // are 0, 50, 100 and so on up to 450 ms, a little over two logins.
        for (int i = 0; i < 10; ++i) {
            const QString next = u"racer-pass-%1"_s.arg(i);
            auto change = open(u"127.0.0.2"_s, "PATCH", "/api/auth/change-password",
                               {{u"oldPassword"_s, password}, {u"newPassword"_s, next}}, keeper);
            QTest::qWait(int(oneLogin * i / 4));
            // Each from an address of its own, so the wrong passwords of earlier
            // rounds do not throttle it.
            auto login = open(u"127.0.1.%1"_s.arg(i + 1), "POST", "/api/auth/login",
                              {{u"email_or_phonenumber"_s, email}, {u"password"_s, password}}, {});
            // The change has to succeed in every round, as `keeper` is the session that makes it
            // and survives it. Its answer is read first, so the token below is tried only after
            // the change has been committed.
            QCOMPARE(answer(*change).first, 200);
            const auto [status, token] = answer(*login);
            // 429: the account's own throttle refused it, which opens no session either.
            QVERIFY2(status == 200 || status == 401 || status == 429, qPrintable(QString::number(status)));
            // A login that answers 200 is not wrong in itself, since it may have been handled
            // before the change. It counts only if its token is still accepted afterwards.
            if (status == 200 && api().call("GET", u"/stores"_s, {}, token).status != 401)
                ++outlived;
            // The account now has the new password, which is the old one of the next round.
            // Without this line every later change would be refused.
            password = next;
        }
        QCOMPARE(outlived, 0);
    }

    // Deleting an account has to end its open sessions at once, without waiting for their tokens
    // to run out. The text differs from the usual "Please log in.", so the person learns why the
    // session ended.
    void deletedAccountsTokenStopsWorking()
    {
        const QString email = u"leaver@demo.example"_s;
        const QString token = newAccount(email, u"Manager"_s, central);
        QVERIFY(!token.isEmpty());
        const auto admins = api().call("GET", u"/admins"_s, {}, m_head).data.toArray();
        int id = 0;
        for (const QJsonValue &admin : admins) {
            if (admin.toObject().value(u"email"_s).toString() == email)
                id = admin.toObject().value(u"id"_s).toInt();
        }
        QVERIFY(id > 0);
        const auto deleted = api().call("DELETE", u"/admins/%1"_s.arg(id), {}, m_head);
        QCOMPARE(deleted.status, 200);
        QCOMPARE(deleted.output, u"Test Person's account was deleted."_s);
        const auto after = api().call("GET", u"/stores"_s, {}, token);
        QCOMPARE(after.status, 401);
        QCOMPARE(after.output, u"This account is no longer active."_s);
        // A second delete finds nothing: a deleted account is treated like one that never existed.
        QCOMPARE(api().call("DELETE", u"/admins/%1"_s.arg(id), {}, m_head).output, u"Account not found."_s);
    }

    // Each row is one request made in a role, with the exact answer expected. The rows run in
    // order on the shared database, and those that succeed really change it: they create a store,
    // add and move sugar and edit a customer.
    void enforcesTheRoleTable_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");

        // The %1 is replaced by a letter per row, so the store created by the head and the one the
        // manager tries to create differ in name, and a duplicate name cannot be the reason for
        // the manager's refusal.
        const QByteArray store = q("{'name':'Role Test %1','type':'Shop'}");
        QTest::addRow("head creates a store")
            << u"head"_s << "POST"_ba << u"/stores"_s << QByteArray(store).replace("%1", "H") << 201
            << u"Store 'Role Test H' created."_s;
        QTest::addRow("manager creates a store")
            << u"manager"_s << "POST"_ba << u"/stores"_s << QByteArray(store).replace("%1", "M") << 403
            << u"Only a head can manage stores."_s;
        QTest::addRow("employee edits a store")
            << u"employee"_s << "PATCH"_ba << u"/stores/2"_s << QByteArray(q("{'name':'X'}")) << 403
            << u"Only a head can manage stores."_s;
        // The empty object would not pass as an account, yet the answer is 403: the role is
        // checked before the body, so someone without the right learns nothing about the fields.
        QTest::addRow("manager creates an account") << u"manager"_s << "POST"_ba << u"/admins"_s << QByteArray("{}")
                                                    << 403 << u"Only a head can manage staff accounts."_s;
        QTest::addRow("manager assigns a store")
            << u"manager"_s << "POST"_ba << u"/stores/1/admins/3"_s << QByteArray("{}") << 403
            << u"Only a head can manage staff accounts."_s;
        // Account 1 is the head who is logged in. A head has the right to change roles and delete
        // accounts, so this is refused as an impossible action with 422 and not as a missing right
        // with 403.
        QTest::addRow("head changes own role")
            << u"head"_s << "PATCH"_ba << u"/admins/1/change-role"_s << QByteArray(q("{'role':'Manager'}")) << 422
            << u"You cannot change your own role."_s;
        QTest::addRow("head deletes self") << u"head"_s << "DELETE"_ba << u"/admins/1"_s << QByteArray() << 422
                                           << u"You cannot delete your own account."_s;
        QTest::addRow("employee creates an item")
            << u"employee"_s << "POST"_ba << u"/items"_s << QByteArray(q("{'name':'Nope'}")) << 403
            << u"Only a head can manage the catalogue."_s;
        QTest::addRow("manager deletes an item") << u"manager"_s << "DELETE"_ba << u"/items/1"_s << QByteArray() << 403
                                                 << u"Only a head can manage the catalogue."_s;
        QTest::addRow("employee adds stock") << u"employee"_s << "POST"_ba << u"/inventory"_s
                                             << QByteArray(q("{'store_id':2,'item_id':1,'quantity':1,'price':1}"))
                                             << 403 << u"Only a head or a manager can add stock."_s;
        QTest::addRow("employee changes stock") << u"employee"_s << "PUT"_ba << u"/inventory/change"_s
                                                << QByteArray(q("{'store_id':2,'item_id':1,'quantity':1}")) << 403
                                                << u"Only a head or a manager can change stock."_s;
        // The destination is the employee's own shop, but the role alone decides here; working in
        // the store does not help.
        QTest::addRow("employee transfers")
            << u"employee"_s << "PUT"_ba << u"/inventory"_s
            << QByteArray(q("{'from_store_id':3,'to_store_id':2,'item_id':1,'quantity':1}")) << 403
            << u"Only a head or a manager can transfer stock."_s;
        // The manager works in stores 1 and 3. Adding stock is allowed to the role, so this
        // refusal comes from the second check, on the store, and names the store.
        QTest::addRow("manager adds stock elsewhere")
            << u"manager"_s << "POST"_ba << u"/inventory"_s
            << QByteArray(q("{'store_id':2,'item_id':1,'quantity':1,'price':1}")) << 403
            << u"You do not work in 'Riverside Shop'."_s;
        QTest::addRow("manager adds stock in own store")
            << u"manager"_s << "POST"_ba << u"/inventory"_s
            << QByteArray(q("{'store_id':1,'item_id':1,'quantity':1,'price':95}")) << 201
            << u"Added 1 of 'Sugar 1kg' to 'Central Shop'."_s;
        // The source is one of the manager's stores and the destination is not. Both ends of a
        // transfer have to be their own, or stock could be pushed into a shop they have no say in.
        QTest::addRow("manager transfers to a foreign store")
            << u"manager"_s << "PUT"_ba << u"/inventory"_s
            << QByteArray(q("{'from_store_id':3,'to_store_id':2,'item_id':1,'quantity':1}")) << 403
            << u"You do not work in 'Riverside Shop'."_s;
        QTest::addRow("manager transfers between own stores")
            << u"manager"_s << "PUT"_ba << u"/inventory"_s
            << QByteArray(q("{'from_store_id':3,'to_store_id':1,'item_id':1,'quantity':1}")) << 200
            << u"Moved 1 of 'Sugar 1kg' from 'Main Storage' to 'Central Shop'."_s;
        QTest::addRow("manager changes foreign stock") << u"manager"_s << "PUT"_ba << u"/inventory/change"_s
                                                       << QByteArray(q("{'store_id':2,'item_id':1,'price':90}")) << 403
                                                       << u"You do not work in 'Riverside Shop'."_s;
        QTest::addRow("employee adds a customer")
            << u"employee"_s << "POST"_ba << u"/customers"_s << QByteArray(q("{'name':'C','phonenumber':'0911223344'}"))
            << 403 << u"Only a head can add customers."_s;
        // The customer was not registered by this manager, and only the registrar or a head may
        // change one.
        QTest::addRow("manager edits the head's customer")
            << u"manager"_s << "PATCH"_ba << u"/customers/1"_s << QByteArray(q("{'note':'x'}")) << 403
            << u"Only a head or the staff member who registered this customer can change it."_s;
        QTest::addRow("head edits a customer")
            << u"head"_s << "PATCH"_ba << u"/customers/1"_s << QByteArray(q("{'note':'Prefers mornings'}")) << 200
            << u"Customer 'Meron Girma' updated."_s;
    }
    void enforcesTheRoleTable()
    {
        QFETCH(QString, role);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, output);
        const auto answer = api().send({method, path, body, tokenOf(role), {}});
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.output, output);
        // The kind of message follows from the status: below 300 is a success, 409 and 422 are
        // warnings about a request that was understood but cannot be carried out, and the rest are
        // errors. A new status in the table needs to fit this mapping.
        QCOMPARE(answer.informType, status < 300                     ? u"success"_s
                                    : status == 422 || status == 409 ? u"warn"_s
                                                                     : u"error"_s);
    }

    // The expected lists are the seeded assignments: 1 is Central Shop, 2 Riverside Shop and 3
    // Main Storage. The comparison keeps the order, so the server also has to list stores by
    // ascending id.
    void listsOnlyVisibleRecords_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QList<int>>("stores");
        QTest::addRow("head sees every store") << u"head"_s << QList<int>{1, 2, 3};
        QTest::addRow("manager sees the stores they work in") << u"manager"_s << QList<int>{1, 3};
        QTest::addRow("employee sees their shop") << u"employee"_s << QList<int>{2};
    }
    void listsOnlyVisibleRecords()
    {
        QFETCH(QString, role);
        QFETCH(QList<int>, stores);
        QList<int> listed;
        for (const QJsonValue &store : api().call("GET", u"/stores"_s, {}, tokenOf(role)).data.toArray())
            listed << store.toObject().value(u"id"_s).toInt();
        // The role table above has already added a store by the time this runs, so only the first
        // three ids are compared for the head.
        if (role == u"head"_s)
            listed = listed.mid(0, 3); // later tests may add stores
        QCOMPARE(listed, stores);
        // An empty list would pass the loop below without checking anything, hence the check that
        // there are rows. The same is done for the movements.
        const auto rows = api().call("GET", u"/inventory"_s, {}, tokenOf(role)).data.toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows)
            QVERIFY(stores.contains(row.toObject().value(u"storeId"_s).toInt()) || role == u"head"_s);
        // From 70 days back to tomorrow is 72 days, inside the limit of 92. The extra day at the
        // end covers movements whose business date is already ahead of the date on this machine.
        const auto movements = api().call(
            "GET",
            u"/inventory/movements?start=%1&end=%2"_s.arg(QDate::currentDate().addDays(-70).toString(Qt::ISODate),
                                                          QDate::currentDate().addDays(1).toString(Qt::ISODate)),
            {}, tokenOf(role));
        QCOMPARE(movements.status, 200);
        const QJsonObject days = movements.data.toObject();
        QVERIFY(!days.isEmpty());
        for (const QString &day : days.keys()) {
            for (const QJsonValue &movement : days.value(day).toArray()) {
                const QJsonObject m = movement.toObject();
                // A movement is visible when either of its stores is visible, so the employee of
                // store 2 also sees a transfer that came from store 3. Added stock has no source;
                // its id then reads as 0, which is in none of the lists, so the destination
                // decides.
                const bool touches = stores.contains(m.value(u"destination_store_id"_s).toInt()) ||
                                     stores.contains(m.value(u"source_store_id"_s).toInt());
                QVERIFY(touches || role == u"head"_s);
                QVERIFY(m.value(u"item"_s).isObject() && m.value(u"destination_store"_s).isObject() &&
                        m.value(u"admin"_s).isObject());
            }
        }
    }

    // Signs up a second organisation and tries the first one's ids from it. Lists come back empty,
    // and each direct use of a foreign id answers "not found" and not 403, exactly as for an id
    // that does not exist. So the answer gives no hint that another organisation holds such a
    // record.
    void anotherOrganisationIsInvisible()
    {
        const QString email = u"owner@other.example"_s;
        const auto signup = api().call("POST", u"/auth/signup"_s,
                                       {{u"company_name"_s, u"Other Co"_s},
                                        {u"first_name"_s, u"Olga"_s},
                                        {u"last_name"_s, u"Owner"_s},
                                        {u"email"_s, email}});
        QCOMPARE(signup.status, 201);
        QCOMPARE(signup.output, u"Registered! Your password has been sent to owner@other.example."_s);
        QCOMPARE(signup.milliseconds.toInt(), 8000);
        const QString other = api().login(email, m_server->mailedPassword(email));
        QVERIFY(!other.isEmpty());

        QCOMPARE(api().call("GET", u"/stores"_s, {}, other).data.toArray().size(), 0);
        QCOMPARE(api().call("GET", u"/items"_s, {}, other).data.toArray().size(), 0);
        QCOMPARE(api().call("GET", u"/items/1"_s, {}, other).output, u"Item not found."_s);
        QCOMPARE(api().call("PATCH", u"/stores/1"_s, {{u"name"_s, u"Mine"_s}}, other).output, u"Store not found."_s);
        // The store is looked up before the item, so this foreign store is what gets reported
        // although the item is foreign as well.
        QCOMPARE(api()
                     .call("POST", u"/inventory"_s,
                           {{u"store_id"_s, 1}, {u"item_id"_s, 1}, {u"quantity"_s, 1}, {u"price"_s, 1}}, other)
                     .output,
                 u"Store not found."_s);
        QCOMPARE(api().call("DELETE", u"/admins/2"_s, {}, other).output, u"Account not found."_s);
        QCOMPARE(api().call("DELETE", u"/customers/1"_s, {}, other).output, u"Customer not found."_s);

        // An e-mail belongs to one account across all organisations, as the login names no
        // organisation. A second signup with it is therefore a conflict, even from the same
        // person.
        const auto again = api().call("POST", u"/auth/signup"_s,
                                      {{u"company_name"_s, u"Again"_s},
                                       {u"first_name"_s, u"Olga"_s},
                                       {u"last_name"_s, u"Owner"_s},
                                       {u"email"_s, email}});
        QCOMPARE(again.status, 409);
    }

    void refusesBadBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("output");
        QTest::addRow("not JSON") << "{quantity: 1"_ba << u"The request body must be a JSON object."_s;
        QTest::addRow("an array") << "[1,2]"_ba << u"The request body must be a JSON object."_s;
        QTest::addRow("no store") << q("{'item_id':1,'quantity':1,'price':1}") << u"Choose a store."_s;
        // Ids and quantities must be JSON numbers; text that looks like a number is not converted.
        QTest::addRow("store as text") << q("{'store_id':'1','item_id':1,'quantity':1,'price':1}")
                                       << u"Store is not a valid id."_s;
        QTest::addRow("fractional id") << q("{'store_id':1.5,'item_id':1,'quantity':1,'price':1}")
                                       << u"Store is not a valid id."_s;
        QTest::addRow("quantity as text")
            << q("{'store_id':1,'item_id':1,'quantity':'5','price':1}") << u"Quantity must be a number."_s;
        QTest::addRow("zero quantity") << q("{'store_id':1,'item_id':1,'quantity':0,'price':1}")
                                       << u"Quantity must be greater than 0."_s;
        QTest::addRow("negative quantity")
            << q("{'store_id':1,'item_id':1,'quantity':-2,'price':1}") << u"Quantity must be greater than 0."_s;
        QTest::addRow("huge quantity") << q("{'store_id':1,'item_id':1,'quantity':1e10,'price':1}")
                                       << u"Quantity is too large."_s;
        // 1e999 does not fit a double, so the whole body fails to parse and the quantity check is
        // never reached. The 1e10 two rows up does parse and is refused by the cap.
        QTest::addRow("infinite quantity (not JSON)") << q("{'store_id':1,'item_id':1,'quantity':1e999,'price':1}")
                                                      << u"The request body must be a JSON object."_s;
        QTest::addRow("negative price") << q("{'store_id':1,'item_id':1,'quantity':1,'price':-0.5}")
                                        << u"Price must not be negative."_s;
        QTest::addRow("boolean price") << q("{'store_id':1,'item_id':1,'quantity':1,'price':true}")
                                       << u"Price must be a number."_s;
        // The limit is 1000 characters, so 1001 is the shortest note that is refused.
        QTest::addRow("long note") << QByteArray(q("{'store_id':1,'item_id':1,'quantity':1,'price':1,'note':'") +
                                                 QByteArray(1001, 'n') + q("'}"))
                                   << u"Note must be at most 1000 characters."_s;
        // Here the body is in order and only the lookup fails, so this row gives 404 while the
        // others give 400. The test accepts both.
        QTest::addRow("missing item") << q("{'store_id':1,'item_id':424242,'quantity':1,'price':1}")
                                      << u"Item not found."_s;
    }
    void refusesBadBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, output);
        // The quantity is read just before the request, because earlier tests have already changed
        // this stock. The same value afterwards shows that a refused body leaves nothing half
        // done.
        const double before = row(central, 1).value(u"quantity"_s).toDouble();
        const auto answer = api().send({"POST", u"/inventory"_s, body, m_head, {}});
        QCOMPARE(answer.output, output);
        QVERIFY(answer.status == 400 || answer.status == 404);
        QCOMPARE(row(central, 1).value(u"quantity"_s).toDouble(), before); // nothing applied
    }

    void acceptsTheCapsAsWritten_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("status");
        QTest::addRow("quantity cap") << 1e9 << 1.0 << 201;
        QTest::addRow("price cap") << 1.0 << 1e12 << 201;
        // Each value is below its cap, but the product is 4.9e17, and in ten-thousandths that is
        // 4.9e21, beyond a 64-bit integer. Adding stock must not depend on that product fitting,
        // or on a limit meant for sales.
        QTest::addRow("700 million") << 7e8 << 7e8 << 201;
        // One ten-thousandth above the cap, the smallest step that a quantity with four decimals
        // can take.
        QTest::addRow("over the quantity cap") << 1000000000.0001 << 1.0 << 400;
        QTest::addRow("over the price cap") << 1.0 << 1000000000000.001 << 400;
    }
    void acceptsTheCapsAsWritten()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(int, status);
        // A new item for each row, named after the row. Adding to an existing one would average
        // its price with the earlier stock, and the values could not be compared with what was
        // sent.
        const int item = newItem(u"Cap item %1"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
        const auto answer = api().call(
            "POST", u"/inventory"_s,
            {{u"store_id"_s, storage}, {u"item_id"_s, item}, {u"quantity"_s, quantity}, {u"price"_s, price}}, m_head);
        QCOMPARE(answer.status, status);
        // A refused row has stored nothing, so there is no row to compare.
        if (status != 201)
            return;
        // Stored exactly as sent: nothing added by the rounding.
        QCOMPARE(row(storage, item).value(u"quantity"_s).toDouble(), quantity);
        QCOMPARE(row(storage, item).value(u"price"_s).toDouble(), price);
    }

    // Each row is text that a mail program could read as more than one recipient, as an extra
    // header or as something other than a bare address. Mail is sent to the address as given, so
    // anything but one plain address has to be refused before it is used.
    void acceptsOnePlainEmailAddress_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addRow("two, with a comma") << u"one@example.com,two@example.com"_s;
        QTest::addRow("two, with a space") << u"one@example.com two@example.com"_s;
        QTest::addRow("two, with a semicolon") << u"one@example.com;two@example.com"_s;
        QTest::addRow("a header after CR LF") << u"one@example.com\r\nBcc: two@example.com"_s;
        QTest::addRow("a header after LF") << u"one@example.com\nBcc: two@example.com"_s;
        QTest::addRow("a display name") << u"One <one@example.com>"_s;
        QTest::addRow("a quoted part") << u"\"one,two\"@example.com"_s;
    }
    // The same address goes through both ways of creating an account, the public signup and the
    // head's staff form. Comparing the two texts makes sure that they share one rule; a change to
    // just one of them shows up here.
    void acceptsOnePlainEmailAddress()
    {
        QFETCH(QString, email);
        const auto signup = api().call("POST", u"/auth/signup"_s,
                                       {{u"company_name"_s, u"Mail Test"_s},
                                        {u"first_name"_s, u"Mail"_s},
                                        {u"last_name"_s, u"Test"_s},
                                        {u"email"_s, email}});
        QCOMPARE(signup.status, 400);
        const auto staff = api().call(
            "POST", u"/admins"_s,
            {{u"first_name"_s, u"Mail"_s}, {u"last_name"_s, u"Test"_s}, {u"email"_s, email}, {u"role"_s, u"Head"_s}},
            m_head);
        QCOMPARE(staff.status, 400);
        QVERIFY(signup.output == staff.output && !staff.output.isEmpty());
    }

    void keepsItsFilesToItself()
    {
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        // The mask holds every right of the group and of other users. The files must have none of
        // these bits and both owner bits.
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                            QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(m_server->dataDir()) & others, QFile::Permissions());
        const QDir data(m_server->dataDir());
        QStringList checked;
        // The pattern also takes in the files that SQLite keeps beside the database, which hold
        // the same data and need the same rights.
        for (const QString &name : data.entryList({u"ovra.sqlite*"_s}, QDir::Files))
            checked << name;
        for (const QString &name : QDir(m_server->outboxDir()).entryList(QDir::Files))
            checked << u"outbox/"_s + name;
        // With SQLite the -wal and -shm files have to be present while the server runs. Without
        // this check the loop could pass simply because they were not there. PostgreSQL keeps its
        // data elsewhere, so only the mails are left to check then.
        if (ServerLauncher::backendFromEnvironment() == ServerLauncher::Backend::sqlite)
            QVERIFY2(checked.contains(u"ovra.sqlite-wal"_s) && checked.contains(u"ovra.sqlite-shm"_s),
                     qPrintable(checked.join(u' ')));
        // The mails come from accounts made in earlier tests, so this test cannot be run alone on
        // PostgreSQL and still find a file.
        QVERIFY(!checked.isEmpty());
        for (const QString &name : std::as_const(checked)) {
            const auto permissions = QFile::permissions(data.filePath(name));
            QVERIFY2((permissions & others) == QFile::Permissions() && (permissions & ownerOnly) == ownerOnly,
                     qPrintable(name));
        }
    }

    void checksTextsAndLabels()
    {
        // Labels are matched exactly: "shop" is not "Shop".
        const auto type = api().call("POST", u"/stores"_s, {{u"name"_s, u"Lower"_s}, {u"type"_s, u"shop"_s}}, m_head);
        QCOMPARE(type.output, u"Store type must be one of: Shop, Storage."_s);
        // The role is left out altogether, and the text asks for a choice instead of calling the
        // value wrong.
        const auto role =
            api().call("POST", u"/admins"_s,
                       {{u"first_name"_s, u"A"_s}, {u"last_name"_s, u"B"_s}, {u"email"_s, u"ab@x.example"_s}}, m_head);
        QCOMPARE(role.output, u"Choose a role."_s);
        const auto email = api().call("POST", u"/admins"_s,
                                      {{u"first_name"_s, u"A"_s},
                                       {u"last_name"_s, u"B"_s},
                                       {u"email"_s, u"not-an-email"_s},
                                       {u"role"_s, u"Head"_s}},
                                      m_head);
        QCOMPARE(email.output, u"Enter a valid e-mail address."_s);
        const auto line = api().call("POST", u"/items"_s, {{u"name"_s, u"Two\nlines"_s}}, m_head);
        QCOMPARE(line.output, u"Name must be one line."_s);
        const auto longName = api().call("POST", u"/items"_s, {{u"name"_s, QString(101, u'x')}}, m_head);
        QCOMPARE(longName.output, u"Name must be at most 100 characters."_s);
        const auto phone =
            api().call("POST", u"/customers"_s, {{u"name"_s, u"C"_s}, {u"phonenumber"_s, u"12"_s}}, m_head);
        QCOMPARE(phone.output, u"Enter a valid phone number."_s);
        // Names are compared trimmed and without regard to case, so this matches the seeded
        // 'Central Shop'. The message shows the name as typed, only without the outer spaces.
        const auto duplicate = api().call("POST", u"/stores"_s, {{u"name"_s, u"  central SHOP "_s}}, m_head);
        QCOMPARE(duplicate.status, 409);
        QCOMPARE(duplicate.output, u"A store named 'central SHOP' already exists."_s);
    }

    // The bodies are raw strings, so the backslashes reach the server and its JSON parser has to
    // resolve them. Control characters and line separators are refused by the check on the name,
    // while half a surrogate pair makes the whole body invalid, with the text used for broken
    // JSON.
    void refusesControlsAndLoneSurrogatesInTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        const QString controls = u"Name must not contain control characters."_s;
        const QString oneLine = u"Name must be one line."_s;
        const QString notJson = u"The request body must be a JSON object."_s;
        QTest::addRow("NUL") << q(R"({'name':'Nul\u0000item'})") << 400 << controls;
        QTest::addRow("escape") << q(R"({'name':'Red \u001b[31mitem'})") << 400 << controls;
        QTest::addRow("backspace") << q(R"({'name':'Back\bspace'})") << 400 << controls;
        QTest::addRow("line separator") << q(R"({'name':'Line\u2028separator'})") << 400 << oneLine;
        QTest::addRow("paragraph separator") << q(R"({'name':'Paragraph\u2029separator'})") << 400 << oneLine;
        // A tab is the one control character in these rows that a name may hold.
        QTest::addRow("a tab") << q(R"({'name':'Tab\titem'})") << 201 << QString();
        QTest::addRow("a lone high surrogate before the quote")
            << q(R"({'name':'Lone \ud800','description':'x'})") << 400 << notJson;
        QTest::addRow("a lone low surrogate") << q(R"({'name':'Lone \udc00 low'})") << 400 << notJson;
        QTest::addRow("a high surrogate before another escape") << q(R"({'name':'Lone \ud800\n'})") << 400 << notJson;
        QTest::addRow("a pair") << q(R"({'name':'Smile \ud83d\ude00'})") << 201 << QString();
        QTest::addRow("an escaped backslash before u") << q(R"({'name':'Path \\ud800'})") << 201 << QString();
    }

    void refusesControlsAndLoneSurrogatesInTexts()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, output);
        const auto answer = api().send({"POST", u"/items"_s, body, m_head, {}});
        QCOMPARE(answer.status, status);
        if (status != 201) {
            QCOMPARE(answer.output, output);
            return;
        }
        // Stored as sent: the escapes became the characters they stand for.
        const QString sent = QJsonDocument::fromJson(body).object().value(u"name"_s).toString();
        QCOMPARE(answer.data.toObject().value(u"name"_s).toString(), sent);
    }

    // Texts with quotes, comment marks and wildcards have to come back unchanged, which holds only
    // when they are passed to the database as bound values and not as part of a statement. The
    // list of more than 40 items afterwards shows that the table is still there.
    void storesSqlMetacharactersAsText()
    {
        const QString name = u"Robert'); DROP TABLE item;-- \"%_"_s;
        const auto created =
            api().call("POST", u"/items"_s, {{u"name"_s, name}, {u"description"_s, u"' OR '1'='1"_s}}, m_head);
        QCOMPARE(created.status, 201);
        const int id = created.data.toObject().value(u"id"_s).toInt();
        const auto details = api().call("GET", u"/items/%1"_s.arg(id), {}, m_head);
        QCOMPARE(details.data.toObject().value(u"name"_s).toString(), name);
        QCOMPARE(details.data.toObject().value(u"description"_s).toString(), u"' OR '1'='1"_s);
        QVERIFY(api().call("GET", u"/items"_s, {}, m_head).data.toArray().size() > 40);
        const auto customer =
            api().call("POST", u"/customers"_s,
                       {{u"name"_s, u"O'Brien; --"_s}, {u"phonenumber"_s, u"+251 911 000 777"_s}}, m_head);
        QCOMPARE(customer.status, 201);
        // The spaces are removed before storing and the leading plus is kept, so one number has
        // one stored form.
        QCOMPARE(customer.data.toObject().value(u"phonenumber"_s).toString(), u"+251911000777"_s);
    }

    // Follows one new item through adding, moving and changing, and checks quantities, average
    // price and history after each step. The numbers build on one another: a step inserted in the
    // middle changes what every later line expects.
    void keepsTheStockArithmetic()
    {
        const int item = newItem(u"Arithmetic test"_s);
        QVERIFY(item > 0);
        auto add = [&](int store, double quantity, double price) {
            return api().call(
                "POST", u"/inventory"_s,
                {{u"store_id"_s, store}, {u"item_id"_s, item}, {u"quantity"_s, quantity}, {u"price"_s, price}}, m_head);
        };
        auto transfer = [&](int from, int to, double quantity) {
            return api().call(
                "PUT", u"/inventory"_s,
                {{u"from_store_id"_s, from}, {u"to_store_id"_s, to}, {u"item_id"_s, item}, {u"quantity"_s, quantity}},
                m_head);
        };
        QCOMPARE(add(central, 10, 100).status, 201);
        const auto second = add(central, 30, 120);
        QCOMPARE(second.status, 201);
        const QJsonObject movement = second.data.toObject();
        QCOMPARE(movement.value(u"movement_type"_s).toString(), u"ADD"_s);
        QVERIFY(movement.value(u"source_store"_s).isNull());
        QCOMPARE(movement.value(u"destination_store"_s).toObject().value(u"name"_s).toString(), u"Central Shop"_s);
        // The price becomes the average weighted by quantity: (10 x 100 + 30 x 120) / 40 = 115.
        QCOMPARE(row(central, item).value(u"quantity"_s).toDouble(), 40.0);
        QCOMPARE(row(central, item).value(u"price"_s).toDouble(), 115.0);

        // 15.5 of 40 leaves 24.5. The units take the price of their source with them, so Riverside
        // starts at 115 and Central's own price does not change.
        const auto moved = transfer(central, riverside, 15.5);
        QCOMPARE(moved.status, 200);
        QCOMPARE(moved.output, u"Moved 15.5 of 'Arithmetic test' from 'Central Shop' to 'Riverside Shop'."_s);
        QCOMPARE(moved.data.toObject().value(u"price"_s).toDouble(), 115.0);
        QCOMPARE(row(central, item).value(u"quantity"_s).toDouble(), 24.5);
        QCOMPARE(row(riverside, item).value(u"price"_s).toDouble(), 115.0);
        QCOMPARE(totalOf(item), 40.0);

        const auto tooMuch = transfer(central, riverside, 30);
        QCOMPARE(tooMuch.status, 422);
        QCOMPARE(tooMuch.output, u"Not enough stock: 'Central Shop' holds 24.5 of 'Arithmetic test'."_s);
        QCOMPARE(transfer(central, central, 1).output, u"Choose two different stores."_s);
        // Main Storage has never held this item. For a transfer that reads as a stock of 0, not as
        // a missing record.
        QCOMPARE(transfer(storage, central, 1).output,
                 u"Not enough stock: 'Main Storage' holds 0 of 'Arithmetic test'."_s);

        // A null quantity counts as not given, so the 24.5 stays and only the price changes. At
        // least one of the two is needed, as the next request shows.
        const auto change = api().call("PUT", u"/inventory/change"_s,
                                       {{u"store_id"_s, central},
                                        {u"item_id"_s, item},
                                        {u"quantity"_s, QJsonValue()},
                                        {u"price"_s, 118.25},
                                        {u"note"_s, u"invoice"_s}},
                                       m_head);
        QCOMPARE(change.status, 200);
        QCOMPARE(change.output, u"Stock of 'Arithmetic test' in 'Central Shop' set to 24.5 at 118.25."_s);
        QCOMPARE(
            api().call("PUT", u"/inventory/change"_s, {{u"store_id"_s, central}, {u"item_id"_s, item}}, m_head).output,
            u"Give a new quantity or a new price."_s);
        // A change corrects stock that exists and does not create a row. New stock has to be
        // added, because that is what gives it a price.
        QCOMPARE(api()
                     .call("PUT", u"/inventory/change"_s,
                           {{u"store_id"_s, storage}, {u"item_id"_s, item}, {u"quantity"_s, 3}}, m_head)
                     .output,
                 u"'Arithmetic test' has no stock in 'Main Storage'."_s);
        QCOMPARE(totalOf(item), 40.0);

        const auto details = api().call("GET", u"/items/%1"_s.arg(item), {}, m_head).data.toObject();
        // Only Central and Riverside hold a row. The history has four entries, two additions, one
        // transfer and one change, with the newest first; the refused requests left no entry.
        QCOMPARE(details.value(u"inventories"_s).toArray().size(), 2);
        const QJsonArray movements = details.value(u"inventory_movement"_s).toArray();
        QCOMPARE(movements.size(), 4);
        QCOMPARE(movements.at(0).toObject().value(u"movement_type"_s).toString(), u"CHANGE"_s);
        // The values from before a change are kept out of the answer at every level, so the whole
        // text is searched and not just the top object.
        QVERIFY(!details.contains(u"previous_quantity"_s) && !QJsonDocument(details).toJson().contains("previous_"));
    }

    void racingTransfersNeverOversell()
    {
        const int item = newItem(u"Last units"_s);
        QCOMPARE(api()
                     .call("POST", u"/inventory"_s,
                           {{u"store_id"_s, central}, {u"item_id"_s, item}, {u"quantity"_s, 10}, {u"price"_s, 50}},
                           m_head)
                     .status,
                 201);
        QCOMPARE(api()
                     .call("POST", u"/inventory"_s,
                           {{u"store_id"_s, storage}, {u"item_id"_s, item}, {u"quantity"_s, 10}, {u"price"_s, 60}},
                           m_head)
                     .status,
                 201);
        // There are 10 units in Central and 10 in Main Storage. Even requests move 10 from Central
        // to Riverside, odd ones 10 from Storage to Central, all sent together. The outcome
        // depends on which comes first, so only what must hold in any order is checked afterwards.
        QList<ApiProbe::Request> requests;
        for (int i = 0; i < 6; ++i) {
            // Opposite directions at once, every one asking for all the units.
            const bool forth = i % 2 == 0;
            QJsonObject body{{u"from_store_id"_s, forth ? central : storage},
                             {u"to_store_id"_s, forth ? riverside : central},
                             {u"item_id"_s, item},
                             {u"quantity"_s, 10}};
            // Requests 2 and 5 come from the manager. Number 2 goes to Riverside, where the
            // manager does not work, so 403 is expected; number 5 stays between the manager's own
            // stores.
            requests << ApiProbe::Request{
                "PUT", u"/inventory"_s, ApiProbe::json(body), i % 3 == 2 ? m_manager : m_head, {}};
        }
        const auto answers = api().sendTogether(requests);
        // 422 is the proper answer for a transfer that arrives after the units are gone. Any other
        // failure, such as a database conflict reported as a server error, is not accepted.
        for (const auto &answer : answers)
            QVERIFY2(answer.status == 200 || answer.status == 422 || answer.status == 403, answer.raw.constData());
        for (int store : {central, riverside, storage})
            QVERIFY(row(store, item).value(u"quantity"_s).toDouble() >= 0);
        // No store may go below zero, and the total must still be 20: a lost update would make
        // units vanish or appear twice even if each single quantity looked plausible.
        QCOMPARE(totalOf(item), 20.0);
    }

    void softDeletesItems()
    {
        const int item = newItem(u"Soon gone"_s);
        QCOMPARE(api()
                     .call("POST", u"/inventory"_s,
                           {{u"store_id"_s, central}, {u"item_id"_s, item}, {u"quantity"_s, 3}, {u"price"_s, 5}},
                           m_head)
                     .status,
                 201);
        // After the delete the item is gone from its own route, from the stock list and from stock
        // input, although 3 units were still held.
        const auto deleted = api().call("DELETE", u"/items/%1"_s.arg(item), {}, m_head);
        QCOMPARE(deleted.output, u"Item 'Soon gone' deleted."_s);
        QCOMPARE(api().call("GET", u"/items/%1"_s.arg(item), {}, m_head).status, 404);
        QVERIFY(row(central, item).isEmpty());
        QCOMPARE(api()
                     .call("POST", u"/inventory"_s,
                           {{u"store_id"_s, central}, {u"item_id"_s, item}, {u"quantity"_s, 1}, {u"price"_s, 5}},
                           m_head)
                     .output,
                 u"Item not found."_s);
        QVERIFY(newItem(u"soon GONE"_s) > 0); // the name is free again
    }

    void checksMovementRanges_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("output");
        QTest::addRow("no start") << u"end=2024-03-05"_s << u"Start date must be a date written YYYY-MM-DD."_s;
        // 30 February has the right form but is no date, so the value has to be checked against
        // the calendar.
        QTest::addRow("bad end") << u"start=2024-03-05&end=2024-02-30"_s
                                 << u"End date must be a date written YYYY-MM-DD."_s;
        QTest::addRow("reversed") << u"start=2024-03-05&end=2024-03-04"_s
                                  << u"The start date must not be after the end date."_s;
        // Both ends are counted: 31 + 29 + 31 + 2 = 93 days, one too many. The request at the end
        // of the test stops on 1 April, which makes 92 and is accepted.
        QTest::addRow("too long") << u"start=2024-01-01&end=2024-04-02"_s << u"The range may cover at most 92 days."_s;
    }
    void checksMovementRanges()
    {
        QFETCH(QString, query);
        QFETCH(QString, output);
        const auto answer = api().call("GET", u"/inventory/movements?"_s + query, {}, m_employee);
        QCOMPARE(answer.status, 400);
        QCOMPARE(answer.output, output);
        // A range without movements gives an empty object, not null or an empty list, because the
        // data is keyed by day.
        QCOMPARE(api()
                     .call("GET", u"/inventory/movements?start=2024-01-01&end=2024-04-01"_s, {}, m_employee)
                     .data.toObject(),
                 QJsonObject());
    }

    void refusesOversizedBodiesBeforeReadingThem()
    {
        // Only the head is sent; the answer must come without the body.
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, m_server->port());
        QVERIFY(socket.waitForConnected(5000));
        // The header announces 300000 bytes and only the first few follow. No token is sent
        // either, so the size has to be refused from the header alone, before the login is looked
        // at.
        socket.write("POST /api/items HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
                     "300000\r\n\r\n{\"name\":");
        QByteArray answer;
        // Stops at the first closing brace, which ends the envelope. If the server waited for the
        // rest of the body, no data would come and the wait would end after 10 seconds with an
        // empty answer.
        while (!answer.contains("}") && socket.waitForReadyRead(10000))
            answer += socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
        QVERIFY(answer.contains(q("'output':'The request is too large.'")));

        // Small bodies on a kept-alive connection still pass after a large one was framed correctly.
        const QByteArray big = ApiProbe::json({{u"name"_s, QString(200 * 1024, u'a')}});
        // 200 x 1024 characters is below the size limit, so the body is read to its end and
        // refused only for the length of the name. The next request succeeds only if none of those
        // bytes were left over to be taken for its start.
        const auto near = api().send({"POST", u"/items"_s, big, m_head, {}});
        QCOMPARE(near.output, u"Name must be at most 100 characters."_s);
        QCOMPARE(api().call("GET", u"/stores"_s, {}, m_head).status, 200);
    }

    void refusesOldClientsWhenAsked()
    {
        // These options would get in the way of every other test, so a server of its own is
        // started for them and ends with this function.
        ServerLauncher strict({ServerLauncher::backendFromEnvironment(),
                               false,
                               {u"--min-client-version"_s, u"1.0.5"_s, u"--signup"_s, u"off"_s}});
        QVERIFY2(strict.start(), qPrintable(strict.errorText()));
        ApiProbe probe(strict.baseUrl());
        // Even the time route, which needs no login, is closed to a client that does not give its
        // version. The answer comes with status 426 and stays on screen for longer than other
        // errors.
        const auto missing = probe.send({"GET", u"/time-now"_s, {}, QString(), {}});
        QCOMPARE(missing.status, 426);
        QCOMPARE(missing.output, u"This app version (unknown) is too old. Please install version 1.0.5 or newer."_s);
        QCOMPARE(missing.milliseconds.toInt(), 10000);
        const auto old = probe.send({"GET", u"/time-now"_s, {}, QString(), {{"app_version"_ba, "1.0.4"_ba}}});
        QCOMPARE(old.output, u"This app version (1.0.4) is too old. Please install version 1.0.5 or newer."_s);
        // Versions are compared number by number: 10 is above 5. Compared as text, "1.0.10" would
        // sort before "1.0.5" and a newer app would be refused.
        QCOMPARE(probe.send({"GET", u"/time-now"_s, {}, QString(), {{"app_version"_ba, "1.0.10"_ba}}}).status, 200);
        // The minimum version itself is accepted, so this request gets past that check and meets
        // the closed signup. The body is empty and the answer is still 403, so the switch is
        // looked at before the fields.
        const auto closed = probe.send({"POST", u"/auth/signup"_s, "{}", QString(), {{"app_version"_ba, "1.0.5"_ba}}});
        QCOMPARE(closed.status, 403);
        QCOMPARE(closed.output,
                 u"Registration is closed on this server. Ask your organisation's head for an account."_s);
    }
    // A mail cannot be taken back, so it may go out only once the account it belongs to is stored.
    // Files in the outbox are counted around each attempt: a refused one adds none and a
    // successful one adds exactly one.
    void mailsOnlyWhatWasCommitted()
    {
        const auto mails = [&] { return QDir(m_server->outboxDir()).entryList(QDir::Files).size(); };
        const qsizetype before = mails();
        const auto account = [&](const QString &email, int store) {
            return api().call("POST", u"/admins"_s,
                              {{u"first_name"_s, u"Mail"_s},
                               {u"last_name"_s, u"Check"_s},
                               {u"email"_s, email},
                               {u"role"_s, u"Employee"_s},
                               {u"store_id"_s, store}},
                              m_head);
        };
        // Refused inside the transaction: no store of the organisation has this id.
        QCOMPARE(account(u"never.mailed@demo.example"_s, 999999).status, 404);
        QCOMPARE(mails(), before);
        QCOMPARE(account(u"mailed.once@demo.example"_s, central).status, 201);
        QCOMPARE(mails(), before + 1);
        // The address is taken by now. Mailing a new password for an account that was not created
        // would leave its owner with one that does not work.
        QCOMPARE(account(u"mailed.once@demo.example"_s, central).status, 409);
        QCOMPARE(mails(), before + 1);
    }

    void keptListsFollowEveryChangeFromAnyServer()
    {
        // A second server on the same database keeps its own lists; every
        // write made through the first must reach its answers at once, and an
        // answer it gives again must be byte for byte the one written afresh.
        ServerLauncher second({ServerLauncher::Backend::sqlite, false, {u"--db"_s, m_server->databaseUrl()}});
        QVERIFY2(second.start(), qPrintable(second.errorText()));
        ApiProbe other(second.baseUrl());
        // The clerk sees only the lists of Central, while the head sees everything. Both are
        // compared, as a list kept for one person must not be given to the other.
        const QString clerk = newAccount(u"kept.lists@demo.example"_s, u"Manager"_s, central);
        // The server counts days three hours ahead of UTC, so the date is made the same way. Using
        // the date of this machine would miss the sales around midnight.
        const QString today = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().toString(Qt::ISODate);
        const QStringList lists{u"/inventory"_s, u"/items"_s, u"/sales?date="_s + today};
        // Asks the second server twice and the first once, for each person and list, and compares
        // the raw bytes. The first request may rebuild a list after a change and the second may
        // reuse it, so both paths are covered. Returns an empty text when all agree, or else the
        // step and the path that differ.
        const auto sameEverywhere = [&](const char *after) {
            for (const QString &token : {m_head, clerk}) {
                for (const QString &path : lists) {
                    const auto kept = other.call("GET", path, {}, token);
                    const auto again = other.call("GET", path, {}, token);
                    const auto fresh = api().call("GET", path, {}, token);
                    if (kept.status != 200 || kept.raw != fresh.raw || again.raw != kept.raw)
                        return u"%1: %2 differs"_s.arg(QLatin1StringView(after), path);
                }
            }
            return QString();
        };
        // This round also makes the second server build its lists before anything is written.
        // Without it the first change would meet no kept list, and an outdated answer could not
        // show up.
        QCOMPARE(sameEverywhere("start"), QString());

        const int item = newItem(u"Kept list item"_s);
        QCOMPARE(sameEverywhere("new item"), QString());
        QCOMPARE(api()
                     .call("POST", u"/inventory"_s,
                           {{u"store_id"_s, central}, {u"item_id"_s, item}, {u"quantity"_s, 10}, {u"price"_s, 5}},
                           m_head)
                     .status,
                 201);
        // From here on each write is followed at once by a comparison, without any wait. Each kind
        // of write touches other tables, so one that fails to make the kept lists outdated is
        // caught at its own step.
        QCOMPARE(sameEverywhere("stock added"), QString());
        QCOMPARE(api()
                     .call("PUT", u"/inventory"_s,
                           {{u"from_store_id"_s, central},
                            {u"to_store_id"_s, riverside},
                            {u"item_id"_s, item},
                            {u"quantity"_s, 2}},
                           m_head)
                     .status,
                 200);
        QCOMPARE(sameEverywhere("transfer"), QString());
        const auto sold = api().call(
            "POST", u"/sales"_s,
            {{u"item_id"_s, item}, {u"store_id"_s, central}, {u"quantity"_s, 1}, {u"price"_s, 9}, {u"date"_s, today}},
            clerk);
        QCOMPARE(sold.status, 201);
        QCOMPARE(sameEverywhere("sale"), QString());
        // Sales in a batch carry their time down to the minute, in this form with dashes only,
        // unlike the plain date of a single sale.
        const QString minute = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).toString(u"yyyy-MM-dd-HH-mm"_s);
        const QJsonArray batch{QJsonObject{{u"id"_s, 4242},
                                           {u"item_id"_s, item},
                                           {u"store_id"_s, central},
                                           {u"quantity"_s, 1},
                                           {u"price"_s, 9},
                                           {u"date"_s, minute}}};
        QCOMPARE(api().call("POST", u"/sales/bulk"_s, {{u"data"_s, batch}}, clerk).output, u"1 sales recorded."_s);
        QCOMPARE(sameEverywhere("batch"), QString());
        const int saleId = sold.data.toObject().value(u"id"_s).toInt();
        // A sale is deleted with PATCH and a reason, not with DELETE. It changes the day's sales,
        // so the lists have to be compared again.
        QCOMPARE(api().call("PATCH", u"/sales/%1"_s.arg(saleId), {{u"reason"_s, u"wrong"_s}}, m_head).status, 200);
        QCOMPARE(sameEverywhere("sale deleted"), QString());
        QCOMPARE(
            api().call("PATCH", u"/items/%1"_s.arg(item), {{u"name"_s, u"Kept list item, renamed"_s}}, m_head).status,
            200);
        QCOMPARE(sameEverywhere("item renamed"), QString());
        const int clerkId = adminIdOf(u"kept.lists@demo.example"_s);
        // No stock, item or sale changes here, only who works where, and still the clerk's lists
        // must differ afterwards. Kept lists therefore have to follow changes of membership as
        // well as changes of goods.
        QCOMPARE(api().call("DELETE", u"/stores/%1/admins/%2"_s.arg(central).arg(clerkId), {}, m_head).status, 200);
        QCOMPARE(sameEverywhere("taken out of the shop"), QString());
        QCOMPARE(api().call("DELETE", u"/items/%1"_s.arg(item), {}, m_head).status, 200);
        QCOMPARE(sameEverywhere("item deleted"), QString());
    }

    // Checks that taking someone out of a shop waits for a write of theirs that is under way, and
    // that their next write is refused. An open transaction that holds the member's row plays the
    // part of that write; the removal must queue behind it and finish once it commits.
    void removingAMemberWaitsForTheirRequestInFlight()
    {
        if (ServerLauncher::backendFromEnvironment() != ServerLauncher::Backend::postgres)
            QSKIP("SQLite serialises every writer; the row lock is PostgreSQL's.");
        const QString email = u"in.flight@demo.example"_s;
        const QString member = newAccount(email, u"Employee"_s, riverside);
        const int memberId = adminIdOf(email);
        QVERIFY(memberId > 0);

        // The member's request has checked its rights and holds its own row,
        // as every write does, while the head takes them out of the shop.
        const QString connection = u"in-flight"_s;
        {
            // The connection lives in a block of its own, because QSqlDatabase::removeDatabase
            // below needs every handle and query that uses it to be gone first.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connection);
            const QUrl url(m_server->databaseUrl());
            db.setHostName(url.host());
            db.setPort(url.port(5432));
            db.setUserName(url.userName());
            // The URL's path starts with a slash that is not part of the database name.
            db.setDatabaseName(url.path().mid(1));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery hold(db);
            // FOR UPDATE locks the row until the transaction ends. Without BEGIN the statement
            // would be a transaction of its own and release the lock at once.
            QVERIFY(hold.exec(u"BEGIN"_s));
            QVERIFY(hold.exec(u"SELECT id FROM admin WHERE id = %1 FOR UPDATE"_s.arg(memberId)));

            ApiProbe head(m_server->baseUrl());
            QNetworkAccessManager network;
            QNetworkRequest request(
                QUrl(m_server->baseUrl().toString() + u"/stores/%1/admins/%2"_s.arg(riverside).arg(memberId)));
            request.setRawHeader("authorization", "Bearer " + m_head.toLatin1());
            // Sent through a separate network manager that does not wait for the reply: it cannot
            // arrive before the COMMIT below, and waiting for it here would block for good.
            QNetworkReply *removal = network.deleteResource(request);
            // The fact to wait for: the removal's transaction queues behind the member's row lock.
            const auto waitingForALock = [&] {
                // A lock that is asked for but not yet granted is how PostgreSQL shows a waiting
                // transaction. The query counts those of the whole server, so it relies on nothing
                // else using it at the same time.
                QSqlQuery locks(db);
                return locks.exec(u"SELECT COUNT(*) FROM pg_locks WHERE NOT granted"_s) && locks.next() &&
                       locks.value(0).toInt() > 0;
            };
            // Ends as soon as the removal is waiting or has finished, so a removal that ignores
            // the lock is noticed at once by the next line instead of after 20 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(waitingForALock() || removal->isFinished(), 20000);
            QVERIFY2(!removal->isFinished(), "the removal did not wait for the member's request");
            QVERIFY(hold.exec(u"COMMIT"_s));
            // The COMMIT gives the row free, and the removal that was waiting for it can go on and
            // answer.
            QTRY_VERIFY(removal->isFinished());
            QCOMPARE(removal->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            removal->deleteLater();
        }
        // Only the name is left to remove here; the objects using the connection ended with the
        // block.
        QSqlDatabase::removeDatabase(connection);
        const auto sale =
            api().call("POST", u"/sales"_s,
                       {{u"item_id"_s, 1},
                        {u"store_id"_s, riverside},
                        {u"quantity"_s, 1},
                        {u"price"_s, 9},
                        {u"date"_s, QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().toString(Qt::ISODate)}},
                       member);
        // The member's token is still good, as the account exists, so the answer is 403 and not
        // 401: what is gone is the right to sell in this shop.
        QCOMPARE(sale.status, 403);
    }
};

// Sets up an application object without a GUI, so the tests run without a display but still have
// the event loop that sockets and replies need.
QTEST_GUILESS_MAIN(TestServerApi)
#include "tst_serverapi.moc"
