// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/tests/demoserverfixture.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

/// Sales, offline batches, expenses and the overview over HTTP against a real
/// server seeded with the demo organisation (SQLite, or PostgreSQL when
/// OVRA_TEST_BACKEND=postgres): the profit arithmetic, deleting and restoring,
/// racing sellers of the last units, re-sent and concurrent batches, the
/// attribution of expenses, and a server killed in the middle of a burst.
class TestSalesApi : public DemoServerFixture
{
    Q_OBJECT

private:
    // Grows by one with each item that stockedItem() makes and is part of that item's name. Tests
    // rebuild expected messages from it: right after one call the newest item is number m_items,
    // after two calls the first of them is m_items - 1.
    int m_items = 0;

    // Shifts UTC by three hours before taking the date, so the day changes at 21:00 UTC. At 22:30
    // UTC on 5 March this gives 6 March, the day the tests expect the server to call today.
    static QString today() { return QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().toString(Qt::ISODate); }
    static QString dayFromToday(int days)
    {
        // Uses the same three-hour shift as today(), so dayFromToday(0) equals today(). A negative
        // count gives a past day, which a sale may carry; a positive one gives a future day, which
        // a sale may not.
        return QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().addDays(days).toString(Qt::ISODate);
    }
    /// A bulk record's date: business-local now, minute precision, `days` away.
    static QString bulkDate(int days = 0)
    {
        // In the format MM is the month and mm the minutes; swapping them would still give text of
        // the right shape but a wrong moment. Seconds are dropped, so the server's answer for such
        // a record ends in ":00.000".
        return QDateTime::currentDateTimeUtc().addSecs(3 * 3600).addDays(days).toString(u"yyyy-MM-dd-HH-mm"_s);
    }

    /// A fresh item holding `quantity` at `price` in `store`; returns its id.
    int stockedItem(int store, double quantity, double price = 100)
    {
        // The counter is raised before it goes into the name, so once this call returns m_items is
        // the number in the new item's name. The unique number also lets tests filter a shared
        // day's sales down to their own item.
        const auto item =
            api().call("POST", u"/items"_s, {{u"name"_s, u"Sales test item %1"_s.arg(++m_items)}}, m_head);
        const int id = item.data.toObject().value(u"id"_s).toInt();
        // A quantity of 0 skips the stock request. The item then exists in the catalogue but has
        // no row in the store, which is how a test gets an item never stocked there.
        if (quantity > 0) {
            const auto added = api().call(
                "POST", u"/inventory"_s,
                {{u"store_id"_s, store}, {u"item_id"_s, id}, {u"quantity"_s, quantity}, {u"price"_s, price}}, m_head);
            // Only warns, because the QtTest checks end in a plain return, which does not fit a
            // function that returns a value. A failure here shows up in the caller's own checks on
            // stock.
            if (added.status != 201)
                qWarning() << added.raw;
        }
        return id;
    }

    // A missing quantity reads as 0, so this cannot tell an empty row from one that lacks the
    // field.
    double quantityOf(int store, int item) { return row(store, item).value(u"quantity"_s).toDouble(); }

    // Builds the body for a single sale. The date is a plain day without a time, and the default
    // is evaluated anew at each call. A null note stands for no note.
    QJsonObject sale(int item, int store, double quantity, double price, const QString &date = today(),
                     const QJsonValue &note = QJsonValue::Null)
    {
        return {{u"item_id"_s, item}, {u"store_id"_s, store}, {u"quantity"_s, quantity},
                {u"price"_s, price},  {u"date"_s, date},      {u"note"_s, note}};
    }

    // Builds one entry of an offline batch. It differs from sale() in two ways: it carries an id
    // drawn by the client, and its date has hours and minutes. Re-sent records are only recognised
    // when their fields match, so tests that repeat a record reuse the same object.
    QJsonObject record(qint64 id, int item, int store, double quantity, double price, const QString &date = bulkDate(),
                       const QJsonValue &note = QJsonValue::Null)
    {
        return {{u"id"_s, id},       {u"item_id"_s, item}, {u"store_id"_s, store}, {u"quantity"_s, quantity},
                {u"price"_s, price}, {u"date"_s, date},    {u"note"_s, note}};
    }

    // Only builds the request. That lets the same batch go out alone through send() or race
    // against others through fromClients().
    ApiProbe::Request bulk(const QJsonArray &records, const QString &token)
    {
        return {"POST", u"/sales/bulk"_s, ApiProbe::json({{u"data"_s, records}}), token, {}};
    }

    /// Requests sent at once by `clients` separate clients (each its own connections); statuses in request order.
    QList<int> fromClients(int clients, const QList<ApiProbe::Request> &requests)
    {
        // The managers live until the function returns, so they outlast the waiting and the
        // reading of the statuses. Each reply belongs to its manager, and destroying a manager
        // earlier would take its replies with it.
        std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
        for (int i = 0; i < clients; ++i)
            managers.push_back(std::make_unique<QNetworkAccessManager>());
        QList<QNetworkReply *> replies;
        for (qsizetype i = 0; i < requests.size(); ++i) {
            QNetworkRequest http(QUrl(m_server->baseUrl().toString() + requests[i].path));
            http.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
            http.setRawHeader("authorization", "Bearer " + requests[i].token.toUtf8());
            http.setTransferTimeout(60000);
            // Requests are dealt out in turn. With two clients, even positions go through the
            // first manager and odd ones through the second, so the order of the list decides
            // which client sends what. The call does not wait for an answer, so the whole list is
            // under way before the first one is handled.
            replies << managers[size_t(i % clients)]->sendCustomRequest(http, requests[i].method, requests[i].body);
        }
        // Counting down from the full number is sound because no event loop runs between sending
        // and connecting; no reply can finish before its handler is in place.
        int open = int(replies.size());
        for (QNetworkReply *reply : replies)
            connect(reply, &QNetworkReply::finished, this, [&open] { --open; });
        // Runs the event loop until the last reply has finished. The two minutes exceed the 60
        // second transfer timeout above, so a stalled request is aborted and counted before this
        // wait gives up.
        if (!QTest::qWaitFor([&open] { return open == 0; }, 120000))
            qWarning("requests still open after two minutes");
        QList<int> statuses;
        for (QNetworkReply *reply : replies) {
            // A request that got no HTTP answer has no status attribute and reads as 0. That
            // matches none of the statuses the tests expect, so a lost request fails the test
            // instead of going unnoticed.
            statuses << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            reply->deleteLater();
        }
        return statuses;
    }

    /// The sales of `item` on a day as the head sees them.
    QList<QJsonObject> salesOf(int item, const QString &day = today(), ApiProbe *probe = nullptr)
    {
        // The day is shared by all tests that use the demo organisation, so the list is narrowed
        // to one item. Deleted sales stay in it, in the order the server gives, and callers that
        // want units really sold pass the result to liveQuantity().
        QList<QJsonObject> out;
        const auto list = (probe ? *probe : api()).call("GET", u"/sales?date="_s + day, {}, m_head).data.toArray();
        for (const QJsonValue &value : list) {
            if (value.toObject().value(u"itemsId"_s).toInt() == item)
                out << value.toObject();
        }
        return out;
    }

    // Skips deleted sales, because their units went back to stock. The result plus the quantity
    // still held should equal what was stocked.
    static double liveQuantity(const QList<QJsonObject> &sales)
    {
        double total = 0;
        for (const QJsonObject &s : sales) {
            if (!s.value(u"isDeleted"_s).toBool())
                total += s.value(u"quantity"_s).toDouble();
        }
        return total;
    }

    /// A new organisation of our own (signed up), so dated figures are not mixed with the demo's.
    struct Org
    {
        // These three are login tokens rather than names or ids, ready to be passed to call(). An
        // empty one means that the login failed.
        QString head;
        QString manager;
        QString employee;
        // Store ids. newOrg() gives both the manager and the employee a place in shopA only, so
        // shopB serves as the shop where they must be refused. It is created second, and a test
        // relies on its id being the higher one.
        int shopA = 0;
        int shopB = 0;
    };

    // The steps build on each other: the sign-up mails a password, that password gives the head's
    // token, the token creates the stores, and the store id is needed to create the staff
    // accounts.
    Org newOrg()
    {
        Org org;
        // The time in milliseconds keeps the address different from one test to the next, so each
        // call signs up a separate organisation on the shared server.
        const QString email = u"owner-%1@sales.example"_s.arg(QDateTime::currentMSecsSinceEpoch());
        const auto signup = api().call("POST", u"/auth/signup"_s,
                                       {{u"company_name"_s, u"Ledger Test"_s},
                                        {u"first_name"_s, u"Owner"_s},
                                        {u"last_name"_s, u"Person"_s},
                                        {u"email"_s, email}});
        if (signup.status != 201)
            qWarning() << signup.raw;
        // The sign-up answer carries no password the test uses; it is taken from the mail the
        // server sent, so this login also depends on mailing having worked.
        org.head = api().login(email, m_server->mailedPassword(email));
        org.shopA = api()
                        .call("POST", u"/stores"_s, {{u"name"_s, u"Shop A"_s}}, org.head)
                        .data.toObject()
                        .value(u"id"_s)
                        .toInt();
        org.shopB = api()
                        .call("POST", u"/stores"_s, {{u"name"_s, u"Shop B"_s}}, org.head)
                        .data.toObject()
                        .value(u"id"_s)
                        .toInt();
        // Creates an account with the given role in one store and logs it in. The role is put in
        // front of the owner's address, as in "manager-owner-…", which keeps the addresses of one
        // organisation apart and lets the mailed password be found again.
        const auto account = [&](const QString &role, int store) {
            const QString mail = role.toLower() + u"-"_s + email;
            api().call("POST", u"/admins"_s,
                       {{u"first_name"_s, role},
                        {u"last_name"_s, u"Person"_s},
                        {u"email"_s, mail},
                        {u"role"_s, role},
                        {u"store_id"_s, store}},
                       org.head);
            return api().login(mail, m_server->mailedPassword(mail));
        };
        org.manager = account(u"Manager"_s, org.shopA);
        org.employee = account(u"Employee"_s, org.shopA);
        return org;
    }

    // A null period leaves the cost counted in full each day, a null store makes it an expense of
    // the whole organisation, and an end date given at creation makes it a one-time expense
    // instead of a recurring one. The tests below show each of these in the amounts.
    QJsonObject expense(const QString &reason, double amount, const QJsonValue &period, const QString &start,
                        const QJsonValue &store, const QString &end = {})
    {
        QJsonObject body{{u"reason"_s, reason},
                         {u"amount"_s, amount},
                         {u"period"_s, period},
                         {u"start_date"_s, start},
                         {u"store_id"_s, store}};
        // Without an end the key is left out altogether instead of being sent empty, so the server
        // sees an expense that runs on.
        if (!end.isEmpty())
            body.insert(u"end_date"_s, end);
        return body;
    }

    /// {store key: [[id, amount], …]} of an expense list, for compact comparisons.
    static QMap<QString, QList<QPair<int, double>>> shares(const QJsonValue &data)
    {
        // The keys are store ids as text, with "0" for the whole organisation. The order of
        // entries inside a group is part of a comparison, but the map sorts its keys itself, so
        // the order of the groups has to be checked on the raw bytes. Amounts compare exactly,
        // which is why the expected ones have four decimals.
        QMap<QString, QList<QPair<int, double>>> out;
        const QJsonObject groups = data.toObject();
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            for (const QJsonValue &e : it.value().toArray())
                out[it.key()] << qMakePair(e.toObject().value(u"id"_s).toInt(),
                                           e.toObject().value(u"amount"_s).toDouble());
        }
        return out;
    }

private Q_SLOTS:
    // QtTest runs this once before the first test, and a skip or failure here keeps the other
    // tests from running.
    void initTestCase()
    {
        if (!backendAvailable())
            QSKIP("No PostgreSQL cluster for this run (OVRA_TEST_PG_URL is not set).");
        QVERIFY2(startServer(), qPrintable(m_server->errorText()));
        logInDemoAccounts();
        // Checks the three tokens up front. Otherwise a failed login would appear later as a
        // refusal in tests that look for quite different ones.
        QVERIFY(!m_head.isEmpty() && !m_manager.isEmpty() && !m_employee.isEmpty());
    }

    // The server is stopped once, after the last test, so the tests share its data. That is why
    // they make their own items or organisations and never count on an empty day.
    void cleanupTestCase() { stopServer(); }

    void recordsASaleWithItsProfit()
    {
        // The second delivery makes the row's price a weighted average: (10·100 + 30·120) / 40 =
        // 115. That average is the cost against which the profits below are worked out.
        const int item = stockedItem(central, 10, 100);
        api().call("POST", u"/inventory"_s,
                   {{u"store_id"_s, central}, {u"item_id"_s, item}, {u"quantity"_s, 30}, {u"price"_s, 120}}, m_head);
        QCOMPARE(row(central, item).value(u"price"_s).toDouble(), 115.0);

        // Two units at 130 against a cost of 115 give a unit profit of 15, a total profit of 30
        // and a total price of 260. The spaces around the note are there to be trimmed.
        const auto sold =
            api().call("POST", u"/sales"_s, sale(item, central, 2, 130, today(), u"  paid cash  "_s), m_manager);
        QCOMPARE(sold.status, 201);
        QCOMPARE(sold.informType, u"success"_s);
        QCOMPARE(sold.output, u"Sale recorded: 2 × Sales test item %1."_s.arg(m_items));
        const QJsonObject s = sold.data.toObject();
        const QStringList keys{u"id"_s,          u"item_name"_s,   u"admin_name"_s,   u"quantity"_s, u"unit_price"_s,
                               u"total_price"_s, u"unit_profit"_s, u"total_profit"_s, u"date"_s,     u"created_at"_s,
                               u"note"_s,        u"isDeleted"_s,   u"deleteReason"_s, u"storeId"_s,  u"itemsId"_s,
                               u"adminId"_s,     u"orgId"_s,       u"store"_s,        u"item"_s,     u"admin"_s};
        // Parsing into a QJsonObject loses the order of keys, so only the raw answer can show that
        // the id is written first.
        QVERIFY(sold.raw.contains("\"data\":{\"id\":"));
        for (const QString &key : keys)
            QVERIFY2(s.contains(key), qPrintable(key));
        // These two belong to the server's own bookkeeping and must not leak into the answer, even
        // though the profit depends on the cost.
        QVERIFY(!s.contains(u"unit_cost"_s) && !s.contains(u"client_ref"_s));
        QCOMPARE(s.value(u"admin_name"_s).toString(), u"Dawit Alemu"_s);
        QCOMPARE(s.value(u"total_price"_s).toDouble(), 260.0);
        QCOMPARE(s.value(u"unit_profit"_s).toDouble(), 15.0);
        QCOMPARE(s.value(u"total_profit"_s).toDouble(), 30.0);
        QCOMPARE(s.value(u"note"_s).toString(), u"paid cash"_s);
        QCOMPARE(s.value(u"isDeleted"_s).toBool(), false);
        // The request named only a day; the answer adds a time after the T. Only the day is
        // compared, since the time depends on when the test runs.
        QVERIFY(s.value(u"date"_s).toString().startsWith(today() + u'T'));
        QCOMPARE(s.value(u"store"_s).toObject().value(u"name"_s).toString(), u"Central Shop"_s);
        QCOMPARE(s.value(u"item"_s).toObject().value(u"id"_s).toInt(), item);
        QCOMPARE(s.value(u"admin"_s).toObject().value(u"first_name"_s).toString(), u"Dawit"_s);

        // The row keeps its price; a sale writes no movement.
        QCOMPARE(quantityOf(central, item), 38.0);
        QCOMPARE(row(central, item).value(u"price"_s).toDouble(), 115.0);
        // The key of the movements object is the day. Both deliveries were made today, so two
        // entries of this item are expected; a third would mean that the sale had written one as
        // well.
        const auto movements =
            api().call("GET", u"/inventory/movements?start=%1&end=%1"_s.arg(today()), {}, m_head).data.toObject();
        int ofItem = 0;
        // Adds the result of the comparison, 1 for a match and 0 otherwise.
        for (const QJsonValue &m : movements.value(today()).toArray())
            ofItem += m.toObject().value(u"item_id"_s).toInt() == item;
        QCOMPARE(ofItem, 2);

        // A loss, and a sale of an earlier day that keeps the time of day.
        const auto loss = api().call("POST", u"/sales"_s, sale(item, central, 0.5, 100, dayFromToday(-3)), m_head);
        QCOMPARE(loss.status, 201);
        QCOMPARE(loss.data.toObject().value(u"unit_profit"_s).toDouble(), -15.0);
        QCOMPARE(loss.data.toObject().value(u"total_profit"_s).toDouble(), -7.5);
        QVERIFY(loss.data.toObject().value(u"date"_s).toString().startsWith(dayFromToday(-3) + u'T'));
        // The list goes by the date of the sale and not by when it was entered, so a sale entered
        // today is found three days back.
        QCOMPARE(salesOf(item, dayFromToday(-3)).size(), 1);
        QCOMPARE(quantityOf(central, item), 37.5);
    }

    // Each row starts from a valid sale of one unit at 120 and changes one thing, so the expected
    // message can have only one cause. Malformed input gives 400, a missing right 403, an unknown
    // id 404, and a well-formed sale that breaks a rule 422.
    void refusesSales_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<int>("store");
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("status");
        // The text may hold %ITEM, because the table is built before refusesSales() creates the
        // item, and its number is not known yet.
        QTest::addColumn<QString>("output");
        QTest::addRow("storage") << u"head"_s << storage << QJsonObject{} << 422
                                 << u"Sales are recorded in shops only; 'Main Storage' is a storage."_s;
        QTest::addRow("tomorrow") << u"head"_s << central << QJsonObject{{u"date"_s, dayFromToday(1)}} << 422
                                  << u"A sale cannot be dated after today."_s;
        // Half a unit over the five in stock, so the check must compare fractions and not rounded
        // numbers.
        QTest::addRow("more than held") << u"head"_s << central << QJsonObject{{u"quantity"_s, 5.5}} << 422
                                        << u"Not enough stock: 'Central Shop' holds 5 of '%ITEM'."_s;
        // The item is stocked in the other shop only. A shop without a row for it answers as one
        // that holds 0, not with a different error.
        QTest::addRow("no row in the shop") << u"head"_s << riverside << QJsonObject{} << 422
                                            << u"Not enough stock: 'Riverside Shop' holds 0 of '%ITEM'."_s;
        QTest::addRow("not the employee's shop")
            << u"employee"_s << central << QJsonObject{} << 403 << u"You do not work in 'Central Shop'."_s;
        QTest::addRow("not the manager's shop")
            << u"manager"_s << riverside << QJsonObject{} << 403 << u"You do not work in 'Riverside Shop'."_s;
        QTest::addRow("missing item") << u"head"_s << central << QJsonObject{{u"item_id"_s, 999999}} << 404
                                      << u"Item not found."_s;
        QTest::addRow("missing store") << u"head"_s << 999999 << QJsonObject{} << 404 << u"Store not found."_s;
        // A null in the changes replaces the valid value with null; it does not remove the key.
        // The server is expected to treat that as a missing date.
        QTest::addRow("no date") << u"head"_s << central << QJsonObject{{u"date"_s, QJsonValue::Null}} << 400
                                 << u"Date is required."_s;
        // 2024 is a leap year, so February has 29 days and the 30th still does not exist. The text
        // has the right shape, which means that the calendar must be checked too.
        QTest::addRow("bad date") << u"head"_s << central << QJsonObject{{u"date"_s, u"2024-02-30"_s}} << 400
                                  << u"Date must be a date written YYYY-MM-DD."_s;
        QTest::addRow("zero quantity") << u"head"_s << central << QJsonObject{{u"quantity"_s, 0}} << 400
                                       << u"Quantity must be greater than 0."_s;
        QTest::addRow("negative price") << u"head"_s << central << QJsonObject{{u"price"_s, -1}} << 400
                                        << u"Price must not be negative."_s;
        QTest::addRow("price as text") << u"head"_s << central << QJsonObject{{u"price"_s, u"10"_s}} << 400
                                       << u"Price must be a number."_s;
        QTest::addRow("no item") << u"head"_s << central << QJsonObject{{u"item_id"_s, QJsonValue::Null}} << 400
                                 << u"Choose an item."_s;
        // One character over the limit of 1000.
        QTest::addRow("note too long") << u"head"_s << central << QJsonObject{{u"note"_s, QString(1001, u'x')}} << 400
                                       << u"Note must be at most 1000 characters."_s;
        // One unit is in stock and the price is a valid number, so only the limit on the total can
        // refuse it: 1 · 10^12 is above 10^11.
        QTest::addRow("a total over 10^11")
            << u"head"_s << central << QJsonObject{{u"quantity"_s, 1}, {u"price"_s, 1e12}} << 422
            << u"The sale's total is too large."_s;
    }

    void refusesSales()
    {
        QFETCH(QString, who);
        QFETCH(int, store);
        QFETCH(QJsonObject, changes);
        QFETCH(int, status);
        QFETCH(QString, output);
        // Runs once per row of the table, so each case gets a new item with five units and cannot
        // be disturbed by an earlier one.
        const int item = stockedItem(central, 5);
        QJsonObject body = sale(item, store, 1, 120);
        // Inserting an existing key replaces its value, so a change overrides the valid field.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            body.insert(it.key(), it.value());
        // Any name other than "head" or "manager" falls through to the employee, so a misspelt
        // name in the table would quietly test the wrong account.
        const QString token = who == u"head"_s ? m_head : who == u"manager"_s ? m_manager : m_employee;
        const auto answer = api().call("POST", u"/sales"_s, body, token);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.output, QString(output).replace(u"%ITEM"_s, u"Sales test item %1"_s.arg(m_items)));
        QVERIFY(answer.data.isNull());
        // A refused sale must leave the stock alone, whichever check stopped it.
        QCOMPARE(quantityOf(central, item), 5.0);
    }

    void deletesAndRestores()
    {
        // The sale takes 4 of 10 units bought at 100, so it remembers a cost of 100, a unit profit
        // of 50 and a total profit of 200. Later purchases must not change these figures.
        const int item = stockedItem(riverside, 10, 100);
        const auto sold = api().call("POST", u"/sales"_s, sale(item, riverside, 4, 150), m_employee);
        QCOMPARE(sold.status, 201);
        const int id = sold.data.toObject().value(u"id"_s).toInt();
        // Bought again at another price: the units come back at the sale's cost, weighted in.
        api().call("POST", u"/inventory"_s,
                   {{u"store_id"_s, riverside}, {u"item_id"_s, item}, {u"quantity"_s, 6}, {u"price"_s, 140}}, m_head);
        QCOMPARE(row(riverside, item).value(u"price"_s).toDouble(), 120.0);

        const QString path = u"/sales/%1"_s.arg(id);
        // A seller who is not a head must give a reason. Spaces alone do not count as one, and a
        // body without the key is refused too.
        QCOMPARE(api().call("PATCH", path, {{u"reason"_s, u"   "_s}}, m_employee).output,
                 u"Give a reason for deleting this sale."_s);
        QCOMPARE(api().call("PATCH", path, {}, m_employee).status, 400);
        const auto notSeller = api().call("PATCH", path, {{u"reason"_s, u"typo"_s}}, m_manager);
        QCOMPARE(notSeller.status, 403);
        QCOMPARE(notSeller.output, u"Only a head or the seller can delete this sale."_s);
        // An id that does not exist and a path that holds no number get different messages.
        QCOMPARE(api().call("PATCH", u"/sales/99999999"_s, {{u"reason"_s, u"x"_s}}, m_head).output,
                 u"Sale not found."_s);
        QCOMPARE(api().call("PATCH", u"/sales/abc"_s, {{u"reason"_s, u"x"_s}}, m_head).output,
                 u"Invalid id in the path."_s);

        const auto deleted = api().call("PATCH", path, {{u"reason"_s, u" Entered twice "_s}}, m_employee);
        QCOMPARE(deleted.status, 200);
        QCOMPARE(deleted.output, u"Sale deleted; 4 × Sales test item %1 returned to stock."_s.arg(m_items));
        QCOMPARE(deleted.data.toObject().value(u"isDeleted"_s).toBool(), true);
        QCOMPARE(deleted.data.toObject().value(u"deleteReason"_s).toString(), u"Entered twice"_s);
        // Deleting marks the sale and leaves its figures as they were; it is up to the sums to
        // leave it out.
        QCOMPARE(deleted.data.toObject().value(u"total_profit"_s).toDouble(), 200.0);
        QCOMPARE(quantityOf(riverside, item), 16.0);
        // (12·120 + 4·100) / 16
        QCOMPARE(row(riverside, item).value(u"price"_s).toDouble(), 115.0);

        // The second delete is refused even for a head. Accepting it would put the same four units
        // back into stock twice.
        const auto twice = api().call("PATCH", path, {{u"reason"_s, u"again"_s}}, m_head);
        QCOMPARE(twice.status, 409);
        QCOMPARE(twice.output, u"This sale is already deleted."_s);
        QCOMPARE(twice.informType, u"warn"_s);

        QCOMPARE(api().call("PATCH", path + u"/undelete"_s, {}, m_manager).output,
                 u"Only a head or the seller can restore this sale."_s);
        // Restoring takes the four units out again, 16 - 4 = 12, and clears the reason. The row
        // keeps its averaged price of 115 rather than going back to 120, and the sale keeps the
        // cost of 100 it was made with, hence the unit profit of 50.
        const auto restored = api().call("PATCH", path + u"/undelete"_s, {}, m_employee);
        QCOMPARE(restored.status, 200);
        QCOMPARE(restored.output, u"Sale restored."_s);
        QCOMPARE(restored.data.toObject().value(u"isDeleted"_s).toBool(), false);
        QVERIFY(restored.data.toObject().value(u"deleteReason"_s).isNull());
        QCOMPARE(restored.data.toObject().value(u"unit_profit"_s).toDouble(), 50.0);
        QCOMPARE(quantityOf(riverside, item), 12.0);
        QCOMPARE(row(riverside, item).value(u"price"_s).toDouble(), 115.0);
        QCOMPARE(api().call("PATCH", path + u"/undelete"_s, {}, m_employee).output, u"This sale is not deleted."_s);

        // A head deletes without a reason: "" stays "", null stays null.
        QCOMPARE(api().call("PATCH", path, {{u"reason"_s, u""_s}}, m_head).status, 200);
        // toString() gives an empty text for null as well, so this comparison alone would pass for
        // both; the isNull() check on the next line tells them apart.
        QCOMPARE(salesOf(item).first().value(u"deleteReason"_s).toString(), u""_s);
        QVERIFY(!salesOf(item).first().value(u"deleteReason"_s).isNull());

        // Restoring needs the units: they were sold meanwhile.
        QCOMPARE(api().call("POST", u"/sales"_s, sale(item, riverside, 14, 150), m_employee).status, 201);
        const auto short_ = api().call("PATCH", path + u"/undelete"_s, {}, m_head);
        QCOMPARE(short_.status, 422);
        QCOMPARE(
            short_.output,
            u"Not enough stock to restore this sale: 'Riverside Shop' holds 2 of 'Sales test item %1'."_s.arg(m_items));

        // …and an item still in the catalogue.
        api().call("POST", u"/inventory"_s,
                   {{u"store_id"_s, riverside}, {u"item_id"_s, item}, {u"quantity"_s, 10}, {u"price"_s, 100}}, m_head);
        QCOMPARE(api().call("DELETE", u"/items/%1"_s.arg(item), {}, m_head).status, 200);
        const auto gone = api().call("PATCH", path + u"/undelete"_s, {}, m_head);
        QCOMPARE(gone.status, 422);
        QCOMPARE(gone.output, u"The item of this sale has been deleted from the catalogue."_s);
    }

    void aSellerWhoLeftTheShopCannotDelete()
    {
        // Works in an organisation of its own, because it takes the employee out of their shop.
        // Doing that to the demo employee would break the other tests that sell through that
        // account.
        const Org org = newOrg();
        const int item =
            api().call("POST", u"/items"_s, {{u"name"_s, u"Tea"_s}}, org.head).data.toObject().value(u"id"_s).toInt();
        api().call("POST", u"/inventory"_s,
                   {{u"store_id"_s, org.shopA}, {u"item_id"_s, item}, {u"quantity"_s, 5}, {u"price"_s, 10}}, org.head);
        // The sale is made while the employee still works in the shop, which makes them its
        // seller. The same token is used again after the removal below.
        const int saleId = api()
                               .call("POST", u"/sales"_s, sale(item, org.shopA, 1, 12), org.employee)
                               .data.toObject()
                               .value(u"id"_s)
                               .toInt();
        QVERIFY(saleId > 0);
        int employeeId = 0;
        // newOrg() creates one account with this role, so the match is the seller.
        for (const QJsonValue &admin : api().call("GET", u"/admins"_s, {}, org.head).data.toArray()) {
            if (admin.toObject().value(u"role"_s).toString() == u"Employee"_s)
                employeeId = admin.toObject().value(u"id"_s).toInt();
        }
        // Removes the link between the account and the shop, not the account itself, so the
        // employee's token can still be used.
        QCOMPARE(api().call("DELETE", u"/stores/%1/admins/%2"_s.arg(org.shopA).arg(employeeId), {}, org.head).status,
                 200);
        // Being the seller is not enough; the employee must also still work in the shop. As the
        // token was issued before the removal, the refusal shows that the shop is looked up at the
        // time of the request and not fixed at login.
        const auto refused =
            api().call("PATCH", u"/sales/%1"_s.arg(saleId), {{u"reason"_s, u"Wrong item"_s}}, org.employee);
        QCOMPARE(refused.status, 403);
        QCOMPARE(refused.output, u"You do not work in 'Shop A'."_s);
        QCOMPARE(api().call("POST", u"/sales"_s, sale(item, org.shopA, 1, 12), org.employee).output,
                 u"You do not work in 'Shop A'."_s);
        // The head still can, and another organisation cannot see the sale at all.
        QCOMPARE(api().call("PATCH", u"/sales/%1"_s.arg(saleId), {{u"reason"_s, QJsonValue::Null}}, m_head).output,
                 u"Sale not found."_s);
        QCOMPARE(api().call("PATCH", u"/sales/%1"_s.arg(saleId), {{u"reason"_s, QJsonValue::Null}}, org.head).status,
                 200);
    }

    void listsTheDayOfVisibleStores()
    {
        // The item is stocked in both shops, so each account can sell it where it works, and the
        // three sales differ only in shop and seller.
        const int item = stockedItem(central, 10);
        api().call("POST", u"/inventory"_s,
                   {{u"store_id"_s, riverside}, {u"item_id"_s, item}, {u"quantity"_s, 10}, {u"price"_s, 100}}, m_head);
        const int a = api()
                          .call("POST", u"/sales"_s, sale(item, central, 1, 120), m_manager)
                          .data.toObject()
                          .value(u"id"_s)
                          .toInt();
        const int b = api()
                          .call("POST", u"/sales"_s, sale(item, riverside, 1, 120), m_employee)
                          .data.toObject()
                          .value(u"id"_s)
                          .toInt();
        const int c =
            api().call("POST", u"/sales"_s, sale(item, central, 1, 120), m_head).data.toObject().value(u"id"_s).toInt();
        // The head deletes this sale at once with a null reason. The sale must stay in the lists,
        // marked as deleted.
        api().call("PATCH", u"/sales/%1"_s.arg(c), {{u"reason"_s, QJsonValue::Null}}, m_head);

        // Other tests sell on the same day, so the ids are filtered by item. The order is kept,
        // because the comparisons below check it too.
        const auto ids = [&](const QString &token) {
            QList<int> out;
            for (const QJsonValue &v : api().call("GET", u"/sales?date="_s + today(), {}, token).data.toArray()) {
                if (v.toObject().value(u"itemsId"_s).toInt() == item)
                    out << v.toObject().value(u"id"_s).toInt();
            }
            return out;
        };
        // The head sees both shops. The manager also sees the head's sale, so what counts is the
        // shop and not the seller. The deleted sale keeps its place after the others.
        QCOMPARE(ids(m_head), (QList<int>{a, b, c}));
        QCOMPARE(ids(m_manager), (QList<int>{a, c}));
        QCOMPARE(ids(m_employee), (QList<int>{b}));
        // The last entry is the deleted sale; its null reason must come back as null, not as an
        // empty text.
        QVERIFY(salesOf(item).last().value(u"deleteReason"_s).isNull());
        QVERIFY(salesOf(item).last().value(u"isDeleted"_s).toBool());
        QVERIFY(api().call("GET", u"/sales?date="_s + today(), {}, m_head).envelope.value(u"output"_s).isNull());

        // A month that does not exist, a missing date and a day without sales are three different
        // cases: the first two are refused, the last gives an empty list.
        QCOMPARE(api().call("GET", u"/sales?date=2024-13-01"_s, {}, m_head).output,
                 u"Date must be a date written YYYY-MM-DD."_s);
        QCOMPARE(api().call("GET", u"/sales"_s, {}, m_head).status, 400);
        QCOMPARE(api().call("GET", u"/sales?date=2001-01-01"_s, {}, m_head).data.toArray().size(), 0);
    }

    void batchDatesAreReadStrictly()
    {
        const int item = stockedItem(central, 5, 100);
        const QString form = u"Date must be written YYYY-MM-DD-HH-MM."_s;
        const QString late = u"A sale cannot be dated after today."_s;
        // Each text is paired with the reason it should be rejected for. "2024-1-01-10-000" has
        // the same 16 characters as a correct date, so checking the length alone would let it
        // through; the place of every dash and digit matters. The last entry is well formed and
        // fails only for lying in the future.
        const QList<std::pair<QString, QString>> dates{
            {u"2024-02-30-10-00"_s, form}, // no such day
            {u"2024-01-01-24-00"_s, form},
            {u"2024-01-01-10-60"_s, form},
            {u"1999-12-31-10-00"_s, form}, // before the years a day key names
            {u"2024-1-01-10-000"_s, form},
            {u"2024-01-01-1a-00"_s, form},
            {u"\uFF12\uFF10\uFF12\uFF14-01-01-10-00"_s, form}, // digits, but not ASCII ones
            {u"2099-12-31-23-59"_s, late},
        };
        QJsonArray records;
        // The records differ in id as well as date, so none can be taken for a copy of another.
        for (qsizetype n = 0; n < dates.size(); ++n)
            records.append(record(700 + n, item, central, 1, 130, dates.at(n).first));
        // Spaces around the text do not count.
        records.append(record(799, item, central, 1, 130, u" "_s + bulkDate(-1) + u" "_s));
        const auto answer = api().send(bulk(records, m_head));
        // The one recorded sale is the record with spaces around its date, so exactly the texts in
        // the table are rejected. The wording keeps "sales" for a count of 1.
        QCOMPARE(answer.output, u"1 sales recorded, %1 rejected."_s.arg(dates.size()));
        const QJsonArray rejected = answer.data.toArray();
        QCOMPARE(rejected.size(), dates.size());
        // Rejections are matched by position, which relies on the server returning them in the
        // order in which the records were sent.
        for (qsizetype n = 0; n < dates.size(); ++n)
            QCOMPARE(rejected.at(n).toObject().value(u"reason"_s).toString(), dates.at(n).second);
    }

    void recordsABatch()
    {
        const int item = stockedItem(central, 5, 100);
        const int other = stockedItem(riverside, 5, 100);
        // Records are judged in order against what the earlier ones left. The first takes 2 of 5;
        // the second asks for 4 and is told that 3 are left. Each of the following ones breaks a
        // different rule, and the last takes the remaining 3. That makes 2 recorded and 10
        // rejected.
        const QJsonArray records{
            record(11, item, central, 2, 130),
            record(12, item, central, 4, 130), // more than is left
            u"not a record"_s,
            record(13, 999999, central, 1, 130),
            record(14, other, riverside, 1, 130), // not the manager's shop
            record(15, item, storage, 1, 130),
            record(16, item, central, 0, 130),
            record(17, item, central, 1, -2),
            record(18, item, central, 1, 130, u"2024-03-05 09:05"_s),
            record(19, item, central, 1, 130, bulkDate(1)),
            QJsonObject{{u"item_id"_s, item},
                        {u"store_id"_s, central},
                        {u"quantity"_s, 1},
                        {u"price"_s, 1},
                        {u"date"_s, bulkDate()}},
            record(20, item, central, 3, 90, bulkDate(-2), u"offline"_s),
        };
        const auto answer = api().send(bulk(records, m_manager));
        // The batch as a whole succeeds even with rejected records. A client must read the
        // rejections in the data and not rely on the status.
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.informType, u"info"_s);
        QCOMPARE(answer.milliseconds.toInt(), 6000);
        QCOMPARE(answer.output, u"2 sales recorded, 10 rejected."_s);
        const QJsonArray rejected = answer.data.toArray();
        QStringList reasons;
        for (const QJsonValue &r : rejected)
            reasons << r.toObject().value(u"reason"_s).toString();
        // "item" was created before "other", so its number is one below the counter.
        QCOMPARE(reasons,
                 (QStringList{u"Not enough stock: 'Central Shop' holds 3 of 'Sales test item %1'."_s.arg(m_items - 1),
                              u"The record is not a JSON object."_s, u"Item not found."_s,
                              u"You do not work in 'Riverside Shop'."_s,
                              u"Sales are recorded in shops only; 'Main Storage' is a storage."_s,
                              u"Quantity must be greater than 0."_s, u"Price must not be negative."_s,
                              u"Date must be written YYYY-MM-DD-HH-MM."_s, u"A sale cannot be dated after today."_s,
                              u"The record has no id."_s}));
        // Each rejection carries the record exactly as it was sent; a non-object is never echoed.
        QCOMPARE(rejected.at(0).toObject().value(u"sale"_s).toObject(), records.at(1).toObject());
        // The key must be there with a null value; value() alone would not show whether it was
        // missing.
        QVERIFY(rejected.at(1).toObject().contains(u"sale"_s));
        QVERIFY(rejected.at(1).toObject().value(u"sale"_s).isNull());
        QCOMPARE(quantityOf(central, item), 0.0);
        // The record's local time is kept, on its own day.
        const QString sent = records.at(11).toObject().value(u"date"_s).toString();
        const QList<QJsonObject> earlier = salesOf(item, sent.left(10));
        QCOMPARE(earlier.size(), 1);
        // Cuts the parts out by position: "2024-03-05-09-07" has its hours at 11 and its minutes
        // at 14, and becomes "2024-03-05T09:07:00.000". The time must not be shifted on the way.
        QCOMPARE(earlier.first().value(u"date"_s).toString(),
                 sent.left(10) + u'T' + sent.mid(11, 2) + u':' + sent.mid(14, 2) + u":00.000"_s);
        QCOMPARE(earlier.first().value(u"note"_s).toString(), u"offline"_s);
        // Three units sold at 90 with a cost of 100 lose 10 each.
        QCOMPARE(earlier.first().value(u"total_profit"_s).toDouble(), -30.0);

        // A client with nothing in its queue gets a success and an empty list, while a body
        // without the list, or with something else in its place, is an error.
        const auto empty = api().send(bulk({}, m_employee));
        QCOMPARE(empty.status, 200);
        QCOMPARE(empty.output, u"Nothing to record."_s);
        QCOMPARE(empty.informType, u"success"_s);
        QVERIFY(empty.data.isArray());
        QCOMPARE(api().call("POST", u"/sales/bulk"_s, {}, m_employee).output, u"Sales is required."_s);
        QCOMPARE(api().call("POST", u"/sales/bulk"_s, {{u"data"_s, u"x"_s}}, m_employee).output,
                 u"Sales must be a list."_s);
    }

    void oneFailingRecordLeavesTheOthersRecorded()
    {
        // Two items are used so that the failing record touches a row of its own. It stands in the
        // middle, which shows that neither the record before it nor the one after it is undone: 5
        // - 2 - 1 = 2.
        const int item = stockedItem(central, 5, 100);
        const int other = stockedItem(central, 5, 100);
        const QJsonArray records{record(31, item, central, 2, 130), record(32, other, central, 9, 130),
                                 record(33, item, central, 1, 120)};
        const auto answer = api().send(bulk(records, m_manager));
        QCOMPARE(answer.output, u"2 sales recorded, 1 rejected."_s);
        const QJsonArray rejected = answer.data.toArray();
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(rejected.at(0).toObject().value(u"sale"_s).toObject(), records.at(1).toObject());
        // The good ones around it are recorded; the failing one left its row and the day as they were.
        QCOMPARE(quantityOf(central, item), 2.0);
        QCOMPARE(salesOf(item).size(), 2);
        QCOMPARE(quantityOf(central, other), 5.0);
        QCOMPARE(salesOf(other).size(), 0);
    }

    void resentBatchRecordsNothingTwice()
    {
        // The six units are used up exactly by 2 + 3 + 1. The first and the third record share an
        // id but differ in quantity and price, and must both be recorded.
        const int item = stockedItem(central, 6, 100);
        const QJsonArray records{record(7001, item, central, 2, 120), record(7002, item, central, 3, 120),
                                 // The client draws ids at random: another sale with the same id is a sale of its own.
                                 record(7001, item, central, 1, 125)};
        const auto first = api().send(bulk(records, m_manager));
        QCOMPARE(first.output, u"3 sales recorded."_s);
        QCOMPARE(first.informType, u"success"_s);
        QCOMPARE(first.data.toArray().size(), 0);
        // Parsing would turn a missing or null value into an empty array too, so the raw bytes are
        // checked for a real empty list.
        QVERIFY(first.raw.contains("\"data\":[]"));
        QCOMPARE(quantityOf(central, item), 0.0);

        // The answer never arrived: the same batch again, with a deleted copy among them.
        const int deletedId = salesOf(item).first().value(u"id"_s).toInt();
        QCOMPARE(api()
                     .call("PATCH", u"/sales/%1"_s.arg(deletedId), {{u"reason"_s, u"Customer returned the item"_s}},
                           m_manager)
                     .status,
                 200);
        // All three count as already recorded, the deleted one included. The stock of 2 shows that
        // the resend neither sold those units again nor brought the deleted sale back.
        const auto again = api().send(bulk(records, m_manager));
        QCOMPARE(again.output, u"0 sales recorded (3 already recorded)."_s);
        QCOMPARE(again.informType, u"success"_s);
        QCOMPARE(salesOf(item).size(), 3);
        QCOMPARE(quantityOf(central, item), 2.0);

        // The same record sent by another seller is that seller's own sale.
        const auto byHead = api().send(bulk({records.at(1)}, m_head));
        QCOMPARE(byHead.output, u"0 sales recorded, 1 rejected."_s);
    }

    void aRecordTwiceInOneBatchIsRecordedOnce()
    {
        // The repeat comes after the units ran out, and between other records of the same row.
        const int item = stockedItem(central, 5, 100);
        // The first two records use up all five units. The repeated third one must be recognised
        // as a copy before the stock is looked at, or it would be rejected for a shortage. The
        // fourth is new and is the only one really short.
        const QJsonArray records{record(7101, item, central, 2, 120), record(7102, item, central, 3, 120),
                                 record(7101, item, central, 2, 120), record(7103, item, central, 1, 120)};
        const auto answer = api().send(bulk(records, m_manager));
        QCOMPARE(answer.output, u"2 sales recorded, 1 rejected (1 already recorded)."_s);
        const QJsonArray rejected = answer.data.toArray();
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(rejected.at(0).toObject().value(u"sale"_s).toObject(), records.at(3).toObject());
        QCOMPARE(rejected.at(0).toObject().value(u"reason"_s).toString(),
                 u"Not enough stock: 'Central Shop' holds 0 of 'Sales test item %1'."_s.arg(m_items));
        QCOMPARE(quantityOf(central, item), 0.0);
        QCOMPARE(salesOf(item).size(), 2);
    }

    void capsABatchAtAThousand()
    {
        // Two records more than the cap, with little quantity each, so stock never runs out and
        // the cap alone explains the rejections. A thousand sales of 0.01 take 10 units and leave
        // 90.
        const int item = stockedItem(central, 100, 10);
        QJsonArray records;
        for (int i = 0; i < 1002; ++i)
            records.append(record(100000 + i, item, central, 0.01, 11));
        const auto answer = api().send(bulk(records, m_head));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.output, u"1000 sales recorded, 2 rejected."_s);
        const QJsonArray rejected = answer.data.toArray();
        QCOMPARE(rejected.size(), 2);
        QCOMPARE(rejected.at(0).toObject().value(u"reason"_s).toString(),
                 u"Not processed: at most 1000 sales per send. Press Confirm again."_s);
        // Past the cap a record comes back as its id alone; the client keeps the rest in its queue.
        QCOMPARE(rejected.at(1).toObject().value(u"sale"_s).toObject(), (QJsonObject{{u"id"_s, 100000 + 1001}}));
        QCOMPARE(quantityOf(central, item), 90.0);
        // The whole batch again: the first thousand are copies, the cap still holds.
        QCOMPARE(api().send(bulk(records, m_head)).output, u"0 sales recorded, 2 rejected (1000 already recorded)."_s);
        // Pressing Confirm again sends what was left in the queue.
        const auto rest = api().send(bulk({records.at(1000), records.at(1001)}, m_head));
        QCOMPARE(rest.output, u"2 sales recorded."_s);
        // QCOMPARE allows a tiny relative difference between doubles, so adding up hundredths does
        // not have to be exact to the last bit.
        QCOMPARE(quantityOf(central, item), 89.98);
    }

    void aBatchOverMoreItemsAndRowsThanOneReadTakes()
    {
        // 103 items (one never stocked in the shop), ten of them in a second shop with a unit each.
        QList<int> items;
        // Each item gets two units in the first shop, except the one at index 5, which gets no row
        // there at all.
        for (int i = 0; i < 103; ++i)
            items << stockedItem(central, i == 5 ? 0 : 2, 100);
        for (int i = 0; i < 10; ++i)
            api().call("POST", u"/inventory"_s,
                       {{u"store_id"_s, riverside}, {u"item_id"_s, items[i]}, {u"quantity"_s, 1}, {u"price"_s, 100}},
                       m_head);
        QJsonArray records;
        // One unit of each item: 102 succeed and the item at index 5 fails. The ids in this test
        // start at 8000, 8200, 8300 and 8400, so no two records share one.
        for (int i = 0; i < items.size(); ++i)
            records.append(record(8000 + i, items[i], central, 1, 120));
        records.append(record(8200, 999999, central, 1, 120));
        // Takes the single unit of the first ten items in the second shop. These rows must be kept
        // apart from the rows of the same items in the first shop.
        for (int i = 0; i < 10; ++i)
            records.append(record(8300 + i, items[i], riverside, 1, 120));
        // The last item has one unit left. The request for 2 fails and must take nothing, so that
        // the final record can still sell that unit. In all 102 + 10 + 1 = 113 are recorded and 4
        // rejected.
        records.append(record(8400, items[102], central, 2, 120)); // one unit left
        records.append(record(8401, items[0], riverside, 1, 120)); // none left
        records.append(record(8402, items[102], central, 1, 120));
        const auto answer = api().send(bulk(records, m_head));
        QCOMPARE(answer.output, u"113 sales recorded, 4 rejected."_s);
        QStringList reasons;
        for (const QJsonValue &r : answer.data.toArray())
            reasons << r.toObject().value(u"reason"_s).toString();
        // The newest item has index 102 and number m_items, so index i has number m_items - 102 +
        // i.
        const auto item = [&](int i) { return u"Sales test item %1"_s.arg(m_items - 102 + i); };
        QCOMPARE(reasons,
                 (QStringList{u"Not enough stock: 'Central Shop' holds 0 of '%1'."_s.arg(item(5)), u"Item not found."_s,
                              u"Not enough stock: 'Central Shop' holds 1 of '%1'."_s.arg(item(102)),
                              u"Not enough stock: 'Riverside Shop' holds 0 of '%1'."_s.arg(item(0))}));
        // One of two units is gone here, although the same item was also sold in the other shop; a
        // mix-up of the two rows would show in this figure.
        QCOMPARE(quantityOf(central, items[0]), 1.0);
        QCOMPARE(quantityOf(central, items[100]), 1.0);
        QCOMPARE(quantityOf(central, items[102]), 0.0);
        QCOMPARE(quantityOf(riverside, items[9]), 0.0);
        QCOMPARE(salesOf(items[102]).size(), 2);
    }

    void refusesBatchesOverFiveThousandElements_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("status");
        // The limit of 5000 concerns the size of the list, whatever it holds: at the limit the
        // elements are rejected one by one with status 200, and one more refuses the whole request
        // with 413.
        QTest::newRow("5000 non-objects are each rejected") << 5000 << "0"_ba << 200;
        QTest::newRow("5001 numbers") << 5001 << "0"_ba << 413;
        QTest::newRow("5001 empty objects") << 5001 << "{}"_ba << 413;
        // The element is a JSON string whose text contains commas, a bracket and an escaped quote.
        // None of these separate elements, so a count that took them as such would refuse a list
        // that is within the limit.
        QTest::newRow("5000 strings with commas and brackets") << 5000 << "\",[,\\\"\""_ba << 200;
        QTest::newRow("5001 strings with commas") << 5001 << "\",,\""_ba << 413;
        // The number of records is far below 5000, yet with a list inside each of them the request
        // is still expected to be refused.
        QTest::newRow("1001 records holding a list") << 1001 << "{\"note\":[0]}"_ba << 413;
    }

    void refusesBatchesOverFiveThousandElements()
    {
        QFETCH(int, elements);
        QFETCH(QByteArray, element);
        QFETCH(int, status);
        // The body is put together as text, so the elements reach the server exactly as the table
        // writes them.
        QByteArrayList list;
        for (int i = 0; i < elements; ++i)
            list << element;
        const auto answer =
            api().send({"POST", u"/sales/bulk"_s, "{\"data\": [" + list.join(", ") + "]}", m_employee, {}});
        QCOMPARE(answer.status, status);
        if (status == 413) {
            QCOMPARE(answer.output, u"The request is too large."_s);
            // A refused request has no list of rejections to look at.
            return;
        }
        // Every element comes back, even beyond the first thousand, and the last still gets the
        // reason for a non-object instead of the message about the cap on sales per send.
        const QJsonArray rejected = answer.data.toArray();
        QCOMPARE(rejected.size(), elements);
        QVERIFY(rejected.last().toObject().value(u"sale"_s).isNull());
        QCOMPARE(rejected.last().toObject().value(u"reason"_s).toString(), u"The record is not a JSON object."_s);
    }

    void twoClientsSellTheLastUnits()
    {
        const int item = stockedItem(central, 10, 100);
        QList<ApiProbe::Request> mine;
        QList<ApiProbe::Request> theirs;
        // A hundred sales of one unit compete for ten, half sent by each of two sellers.
        for (int i = 0; i < 50; ++i) {
            mine << ApiProbe::Request{"POST", u"/sales"_s, ApiProbe::json(sale(item, central, 1, 120)), m_head, {}};
            theirs << ApiProbe::Request{
                "POST", u"/sales"_s, ApiProbe::json(sale(item, central, 1, 120)), m_manager, {}};
        }
        QList<ApiProbe::Request> interleaved;
        // fromClients() deals requests out in turn, so with two clients this alternation gives
        // each seller a client of their own.
        for (int i = 0; i < 50; ++i)
            interleaved << mine[i] << theirs[i];
        int sold = 0;
        // A refusal for lack of stock is the only other answer allowed; an error or a lost
        // request, which reads as 0, fails the test.
        for (int status : fromClients(2, interleaved)) {
            QVERIFY(status == 201 || status == 422);
            sold += status == 201;
        }
        // Exactly ten, not at most ten: racing must neither oversell nor turn buyers away while
        // units are left. The stock and the listed sales must agree with the answers.
        QCOMPARE(sold, 10);
        QCOMPARE(quantityOf(central, item), 0.0);
        QCOMPARE(liveQuantity(salesOf(item)), 10.0);
    }

    void salesArrivingTogetherAreEachJudgedAlone()
    {
        // Forty sales of one unit from a row of twenty, among sales into a
        // storage and into a shop the seller does not work in, all at once:
        // sales that share a commit still get their own answers.
        const int item = stockedItem(central, 20, 100);
        QList<ApiProbe::Request> requests;
        // The remainder picks the kind of sale, 20 each for 0 and 1 and 40 for the other two. As
        // the requests go to four clients in turn, each client sends one kind only, and the kinds
        // meet on the server.
        for (int i = 0; i < 80; ++i) {
            if (i % 4 == 0)
                requests << ApiProbe::Request{
                    "POST", u"/sales"_s, ApiProbe::json(sale(item, storage, 1, 120)), m_head, {}};
            else if (i % 4 == 1)
                requests << ApiProbe::Request{
                    "POST", u"/sales"_s, ApiProbe::json(sale(item, central, 1, 120)), m_employee, {}};
            else
                requests << ApiProbe::Request{
                    "POST", u"/sales"_s, ApiProbe::json(sale(item, central, 1, 120)), m_head, {}};
        }
        QMap<int, int> statuses;
        for (int status : fromClients(4, requests))
            ++statuses[status];
        // Of the 40 valid sales 20 find a unit and 20 do not; with the 20 sales into the storage
        // that makes 40 answers of 422. Comparing the whole map also catches any status that
        // should not occur.
        QCOMPARE(statuses, (QMap<int, int>{{201, 20}, {403, 20}, {422, 40}}));
        QCOMPARE(quantityOf(central, item), 0.0);
        QCOMPARE(salesOf(item).size(), 20);
        QCOMPARE(liveQuantity(salesOf(item)), 20.0);
    }

    void concurrentOverlappingBatches()
    {
        // Ten units are enough for 40 records of 0.25. The quantity is a power of two, so the sums
        // are exact in a double and the row can end at precisely 0.
        const int item = stockedItem(central, 10, 100);
        // 45 distinct records of 0.25 (11.25 units) over two overlapping batches, each sent twice at once.
        QJsonArray a;
        QJsonArray b;
        // This batch holds numbers 0 to 29 and the next 15 to 44, so 15 records are in both. The
        // note carries the number and identifies the record in the result.
        for (int i = 0; i < 30; ++i)
            a.append(record(5000 + i, item, central, 0.25, 120, bulkDate(), u"r%1"_s.arg(i)));
        for (int i = 15; i < 45; ++i)
            b.append(record(5000 + i, item, central, 0.25, 120, bulkDate(), u"r%1"_s.arg(i)));
        // With two clients the first sends a and then b, the second b and then a, so copies of the
        // same records arrive from both sides at the same time.
        for (int status :
             fromClients(2, {bulk(a, m_manager), bulk(b, m_manager), bulk(b, m_manager), bulk(a, m_manager)}))
            QCOMPARE(status, 200);
        const QList<QJsonObject> sales = salesOf(item);
        QSet<QString> notes;
        for (const QJsonObject &s : sales)
            notes.insert(s.value(u"note"_s).toString());
        // Equal counts of sales and of distinct notes mean that no record was stored twice. Which
        // five of the 45 miss out depends on timing and is not checked.
        QCOMPARE(sales.size(), 40);
        QCOMPARE(notes.size(), 40);
        QCOMPARE(quantityOf(central, item), 0.0);
    }

    void expensesFollowTheAttributionRules()
    {
        const Org org = newOrg();
        QVERIFY(!org.head.isEmpty() && !org.manager.isEmpty() && !org.employee.isEmpty());
        const auto add = [&](const QJsonObject &body, const QString &token) {
            return api().call("POST", u"/expenses"_s, body, token);
        };

        // Five expenses follow, one for each way of spreading a cost. This one is monthly and has
        // no end, so each month carries 31000, divided by the days of that month.
        const auto rent = add(expense(u"Rent"_s, 31000, u"Monthly"_s, u"2024-03-01"_s, org.shopA), org.head);
        QCOMPARE(rent.status, 201);
        QCOMPARE(rent.output, u"Expense 'Rent' added."_s);
        const QJsonObject r = rent.data.toObject();
        QCOMPARE(QStringList(r.keys()).size(), 12);
        QCOMPARE(r.value(u"amount"_s).toDouble(), 31000.0);
        QCOMPARE(r.value(u"start_date"_s).toString(), u"2024-03-01T00:00:00.000"_s);
        QVERIFY(r.value(u"end_date"_s).isNull());
        QCOMPARE(r.value(u"store"_s).toObject().value(u"name"_s).toString(), u"Shop A"_s);
        QCOMPARE(r.value(u"admin"_s).toObject().value(u"first_name"_s).toString(), u"Owner"_s);
        QVERIFY(!r.contains(u"recurring"_s));
        const int rentId = r.value(u"id"_s).toInt();
        // Starts on the 20th. The whole monthly amount still falls in March, spread over the 12
        // days from the 20th to the 31st: 31000 / 12 = 2583.3333.
        const int lateId = add(expense(u"Salary"_s, 31000, u"Monthly"_s, u"2024-03-20"_s, org.shopB), org.head)
                               .data.toObject()
                               .value(u"id"_s)
                               .toInt();
        const auto repair =
            add(expense(u"Repair"_s, 5000, u"Monthly"_s, u"2024-03-05"_s, org.shopA, u"2024-04-04"_s), org.manager);
        QCOMPARE(repair.status, 201);
        QCOMPARE(repair.data.toObject().value(u"end_date"_s).toString(), u"2024-04-04T00:00:00.000"_s);
        const int repairId = repair.data.toObject().value(u"id"_s).toInt();
        // Yearly and without a store, so it appears under "0". 2024 has 366 days: 6000 / 366 =
        // 16.3934 a day, and 31 of those days make 508.1967.
        const int licenceId =
            add(expense(u"Business licence"_s, 6000, u"Yearly"_s, u"2024-01-01"_s, QJsonValue::Null), org.head)
                .data.toObject()
                .value(u"id"_s)
                .toInt();
        // Without a period the 300 apply to each day: 31 days of March make 9300, and the 306 days
        // from 1 March to the end of the year make 91800.
        const int guardId = add(expense(u"Guard"_s, 300, QJsonValue::Null, u"2024-03-01"_s, org.shopB), org.head)
                                .data.toObject()
                                .value(u"id"_s)
                                .toInt();

        using Shares = QMap<QString, QList<QPair<int, double>>>;
        const auto list = [&](const QString &path, const QString &token) {
            return shares(api().call("GET", u"/expenses/"_s + path, {}, token).data);
        };
        const QString a = QString::number(org.shopA);
        const QString b = QString::number(org.shopB);
        QCOMPARE(
            list(u"daily/2024-03-05"_s, org.head),
            (Shares{{u"0"_s, {{licenceId, 16.3934}}}, {a, {{rentId, 1000}, {repairId, 5000}}}, {b, {{guardId, 300}}}}));
        QCOMPARE(list(u"daily/2024-03-20"_s, org.head), (Shares{{u"0"_s, {{licenceId, 16.3934}}},
                                                                {a, {{rentId, 1000}}},
                                                                {b, {{guardId, 300}, {lateId, 2583.3333}}}}));
        // April has 30 days, so both monthly expenses come to 31000 / 30 = 1033.3333 a day; for
        // the second one the squeeze into its first month is over.
        QCOMPARE(list(u"daily/2024-04-10"_s, org.head), (Shares{{u"0"_s, {{licenceId, 16.3934}}},
                                                                {a, {{rentId, 1033.3333}}},
                                                                {b, {{guardId, 300}, {lateId, 1033.3333}}}}));
        QCOMPARE(list(u"monthly/2024-03"_s, org.head), (Shares{{u"0"_s, {{licenceId, 508.1967}}},
                                                               {a, {{rentId, 31000}, {repairId, 5000}}},
                                                               {b, {{guardId, 9300}, {lateId, 31000}}}}));
        // Ten months from March to December make 310000 for each monthly expense, the one that
        // began on the 20th included, while the one-time repair still counts once.
        QCOMPARE(list(u"yearly/2024"_s, org.head), (Shares{{u"0"_s, {{licenceId, 6000}}},
                                                           {a, {{rentId, 310000}, {repairId, 5000}}},
                                                           {b, {{guardId, 91800}, {lateId, 310000}}}}));
        // The day before the first shop expense starts: only the yearly one applies, and shops
        // without expenses have no key at all.
        QCOMPARE(list(u"daily/2024-02-29"_s, org.head), (Shares{{u"0"_s, {{licenceId, 16.3934}}}}));
        QCOMPARE(api().call("GET", u"/expenses/daily/2023-06-01"_s, {}, org.head).raw.contains("\"data\":{}"), true);
        // Keys: "0" first, then ascending store ids, as the object is written.
        const QByteArray raw = api().call("GET", u"/expenses/monthly/2024-03"_s, {}, org.head).raw;
        // "0" and the ids are compared in the raw text because both QJsonObject and QMap sort
        // their keys on their own. Shop A was created first and has the lower id.
        QVERIFY(raw.indexOf("\"0\":") < raw.indexOf("\"" + a.toUtf8() + "\":"));
        QVERIFY(raw.indexOf("\"" + a.toUtf8() + "\":") < raw.indexOf("\"" + b.toUtf8() + "\":"));

        // The manager sees their store's; the employee none.
        QCOMPARE(list(u"monthly/2024-03"_s, org.manager), (Shares{{a, {{rentId, 31000}, {repairId, 5000}}}}));
        // An employee is not refused but gets an empty object, unlike when trying to create or
        // change an expense.
        const auto employee = api().call("GET", u"/expenses/yearly/2024"_s, {}, org.employee);
        QCOMPARE(employee.status, 200);
        QVERIFY(employee.raw.contains("\"data\":{}"));

        // The overview sums the same shares per element.
        const auto week = api().call("GET", u"/overview/weekly/2024-03-04/2024-03-10"_s, {}, org.head).data.toArray();
        QCOMPARE(week.size(), 7);
        // The range starts on Monday the 4th, so index 1 is the 5th. Shop A sums to 1000 of rent
        // and 5000 of repair, the same shares as in the daily list above.
        const QJsonObject tuesday = week.at(1).toObject();
        QCOMPARE(tuesday.value(u"key"_s).toString(), u"2024-03-05"_s);
        QCOMPARE(tuesday.value(u"date"_s).toString(), u"2024-03-05T00:00:00.000"_s);
        QCOMPARE(tuesday.value(u"expenses"_s).toArray(),
                 (QJsonArray{QJsonObject{{u"id"_s, 0}, {u"amount"_s, 16.3934}},
                             QJsonObject{{u"id"_s, org.shopA}, {u"amount"_s, 6000}},
                             QJsonObject{{u"id"_s, org.shopB}, {u"amount"_s, 300}}}));
        // Both ends count, and two days of January 2025 are enough to add a thirteenth element.
        // Here the key is month before year, while the date stays in the usual order.
        const auto year = api().call("GET", u"/overview/monthly/2024-01-01/2025-01-02"_s, {}, org.head).data.toArray();
        QCOMPARE(year.size(), 13);
        QCOMPARE(year.at(0).toObject().value(u"key"_s).toString(), u"01-2024"_s);
        QCOMPARE(year.at(0).toObject().value(u"expenses"_s).toArray(),
                 (QJsonArray{QJsonObject{{u"id"_s, 0}, {u"amount"_s, 508.1967}}}));
        QCOMPARE(year.at(2).toObject().value(u"date"_s).toString(), u"2024-03-01T00:00:00.000"_s);
        // The sums match the monthly list: 31000 + 5000 = 36000 for shop A and 9300 + 31000 =
        // 40300 for shop B.
        QCOMPARE(year.at(2).toObject().value(u"expenses"_s).toArray(),
                 (QJsonArray{QJsonObject{{u"id"_s, 0}, {u"amount"_s, 508.1967}},
                             QJsonObject{{u"id"_s, org.shopA}, {u"amount"_s, 36000}},
                             QJsonObject{{u"id"_s, org.shopB}, {u"amount"_s, 40300}}}));
        QCOMPARE(year.at(12).toObject().value(u"key"_s).toString(), u"01-2025"_s);
    }

    void managesExpenses()
    {
        const Org org = newOrg();
        const auto add = [&](const QJsonObject &body, const QString &token) {
            return api().call("POST", u"/expenses"_s, body, token);
        };
        // Kept in a variable because the date returned by the stop request further down must be
        // this very day.
        const QString future = dayFromToday(40);
        const int rentId = add(expense(u"Rent"_s, 1000, u"Monthly"_s, dayFromToday(-10), org.shopA), org.manager)
                               .data.toObject()
                               .value(u"id"_s)
                               .toInt();
        const int laterId = add(expense(u"Later"_s, 1000, u"Daily"_s, future, org.shopA), org.head)
                                .data.toObject()
                                .value(u"id"_s)
                                .toInt();
        // The end date makes this a one-time expense even though a period is given; the attempt to
        // stop it below depends on that.
        const int onceId = add(expense(u"Paint"_s, 700, u"Daily"_s, today(), org.shopA, dayFromToday(1)), org.head)
                               .data.toObject()
                               .value(u"id"_s)
                               .toInt();
        const int orgWideId = add(expense(u"Licence"_s, 600, u"Yearly"_s, today(), QJsonValue::Null), org.head)
                                  .data.toObject()
                                  .value(u"id"_s)
                                  .toInt();
        const int otherShopId = add(expense(u"Cleaning"_s, 50, u"Daily"_s, today(), org.shopB), org.head)
                                    .data.toObject()
                                    .value(u"id"_s)
                                    .toInt();
        // A failed request leaves an id of 0, so this catches it before the ids are built into the
        // paths below.
        QVERIFY(rentId && laterId && onceId && orgWideId && otherShopId);

        struct Refusal
        {
            QByteArray method;
            QString path;
            QJsonObject body;
            QString token;
            int status;
            QString output;
        };
        // Each entry should fail for one reason. None of them may change anything, because the
        // same expenses are edited, stopped and deleted afterwards. When an expense is to be
        // moved, the manager needs rights over the target shop as well as the present one.
        const QList<Refusal> refusals{
            {"POST", u"/expenses"_s, expense(u"x"_s, 1, u"Daily"_s, today(), org.shopA), org.employee, 403,
             u"Only a head or a manager can manage expenses."_s},
            {"POST", u"/expenses"_s, expense(u"x"_s, 1, u"Daily"_s, today(), QJsonValue::Null), org.manager, 403,
             u"Only a head can manage expenses of the whole organisation."_s},
            {"POST", u"/expenses"_s, expense(u"x"_s, 1, u"Daily"_s, today(), org.shopB), org.manager, 403,
             u"You do not work in 'Shop B'."_s},
            {"POST", u"/expenses"_s, expense(u"x"_s, 1, u"Daily"_s, today(), 999999), org.head, 404,
             u"Store not found."_s},
            {"POST", u"/expenses"_s, expense(u"x"_s, 0, u"Daily"_s, today(), org.shopA), org.head, 400,
             u"Amount must be greater than 0."_s},
            {"POST", u"/expenses"_s, expense(u"x"_s, 1, u"Weekly"_s, today(), org.shopA), org.head, 400,
             u"Period must be one of: Daily, Monthly, Yearly."_s},
            {"POST", u"/expenses"_s, expense(u"x"_s, 1, u"Daily"_s, u"2024-3-1"_s, org.shopA), org.head, 400,
             u"Start date must be a date written YYYY-MM-DD."_s},
            {"POST", u"/expenses"_s, expense(u"x"_s, 1, u"Daily"_s, today(), org.shopA, dayFromToday(-1)), org.head,
             400, u"End date must not be before the start date."_s},
            {"POST", u"/expenses"_s, expense(u""_s, 1, u"Daily"_s, today(), org.shopA), org.head, 400,
             u"Reason is required."_s},
            {"PATCH",
             u"/expenses/%1"_s.arg(orgWideId),
             {{u"amount"_s, 5}},
             org.manager,
             403,
             u"Only a head can manage expenses of the whole organisation."_s},
            {"PATCH",
             u"/expenses/%1"_s.arg(otherShopId),
             {{u"amount"_s, 5}},
             org.manager,
             403,
             u"You do not work in 'Shop B'."_s},
            {"PATCH",
             u"/expenses/%1"_s.arg(rentId),
             {{u"store_id"_s, org.shopB}},
             org.manager,
             403,
             u"You do not work in 'Shop B'."_s},
            {"PATCH", u"/expenses/999999"_s, {{u"amount"_s, 5}}, org.head, 404, u"Expense not found."_s},
            {"PATCH",
             u"/expenses/%1/stop"_s.arg(onceId),
             {},
             org.head,
             422,
             u"A one-time expense cannot be stopped."_s},
            {"DELETE",
             u"/expenses/%1"_s.arg(rentId),
             {},
             org.employee,
             403,
             u"Only a head or a manager can manage expenses."_s},
        };
        for (const Refusal &refusal : refusals) {
            const auto answer = api().call(refusal.method, refusal.path, refusal.body, refusal.token);
            QCOMPARE(answer.status, refusal.status);
            QCOMPARE(answer.output, refusal.output);
        }
        // Another organisation's expense is missing.
        QCOMPARE(api().call("DELETE", u"/expenses/%1"_s.arg(rentId), {}, m_head).output, u"Expense not found."_s);

        // The edit form sends a null store when none is picked again: the store stays.
        const auto edited = api().call("PATCH", u"/expenses/%1"_s.arg(rentId),
                                       {{u"reason"_s, u"Rent and water"_s},
                                        {u"amount"_s, 1200},
                                        {u"period"_s, QJsonValue::Null},
                                        {u"store_id"_s, QJsonValue::Null}},
                                       org.manager);
        QCOMPARE(edited.status, 200);
        QCOMPARE(edited.output, u"Expense 'Rent and water' updated."_s);
        QCOMPARE(edited.data.toObject().value(u"store_id"_s).toInt(), org.shopA);
        QCOMPARE(edited.data.toObject().value(u"period"_s).toString(), u"Monthly"_s);
        QCOMPARE(edited.data.toObject().value(u"amount"_s).toDouble(), 1200.0);
        // A head may move an expense between shops. The reason was not sent and must survive.
        const auto moved = api().call("PATCH", u"/expenses/%1"_s.arg(otherShopId),
                                      {{u"store_id"_s, org.shopA}, {u"period"_s, u"Monthly"_s}}, org.head);
        QCOMPARE(moved.data.toObject().value(u"store_id"_s).toInt(), org.shopA);
        QCOMPARE(moved.data.toObject().value(u"reason"_s).toString(), u"Cleaning"_s);

        // Stopping ends a running expense today, or on its start day when that is later.
        const auto stopped = api().call("PATCH", u"/expenses/%1/stop"_s.arg(rentId), {}, org.manager);
        QCOMPARE(stopped.status, 200);
        QCOMPARE(stopped.output, u"Expense 'Rent and water' stopped."_s);
        QCOMPARE(stopped.data.toObject().value(u"end_date"_s).toString(), today() + u"T00:00:00.000"_s);
        const auto again = api().call("PATCH", u"/expenses/%1/stop"_s.arg(rentId), {}, org.manager);
        QCOMPARE(again.status, 409);
        QCOMPARE(again.output, u"This expense is already stopped."_s);
        // This one starts 40 days from now. Ending it today would put the end before the start, so
        // it ends on its start day instead.
        QCOMPARE(api()
                     .call("PATCH", u"/expenses/%1/stop"_s.arg(laterId), {}, org.head)
                     .data.toObject()
                     .value(u"end_date"_s)
                     .toString(),
                 future + u"T00:00:00.000"_s);
        // Stopped today: it applies today and no more tomorrow.
        const auto idsOn = [&](const QString &day) {
            QList<int> ids;
            for (const auto &[id, amount] : shares(api().call("GET", u"/expenses/daily/"_s + day, {}, org.head).data)
                                                .value(QString::number(org.shopA)))
                ids << id;
            return ids;
        };
        // The end date itself still counts, so the expense disappears only from tomorrow on.
        QVERIFY(idsOn(today()).contains(rentId));
        QVERIFY(!idsOn(dayFromToday(1)).contains(rentId));

        const auto deleted = api().call("DELETE", u"/expenses/%1"_s.arg(onceId), {}, org.head);
        QCOMPARE(deleted.status, 200);
        QCOMPARE(deleted.output, u"Expense 'Paint' deleted."_s);
        QVERIFY(deleted.data.isNull());
        // Deleting removes the expense for good, so a repeat finds nothing. Sales behave
        // differently: they are only marked.
        QCOMPARE(api().call("DELETE", u"/expenses/%1"_s.arg(onceId), {}, org.head).status, 404);

        // The three lists expect different lengths of date, and the message names the form that
        // belongs to the path.
        QCOMPARE(api().call("GET", u"/expenses/monthly/2024-13"_s, {}, org.head).output,
                 u"Date must be a date written YYYY-MM."_s);
        QCOMPARE(api().call("GET", u"/expenses/yearly/24"_s, {}, org.head).output,
                 u"Date must be a date written YYYY."_s);
        QCOMPARE(api().call("GET", u"/expenses/daily/2024-02-30"_s, {}, org.head).output,
                 u"Date must be a date written YYYY-MM-DD."_s);
    }

    void overviewSumsLiveSales()
    {
        const Org org = newOrg();
        const auto item =
            api().call("POST", u"/items"_s, {{u"name"_s, u"Flour"_s}}, org.head).data.toObject().value(u"id"_s).toInt();
        // Both shops get the same stock at a cost of 10, so each profit below is the price minus
        // 10.
        for (int shop : {org.shopA, org.shopB})
            api().call("POST", u"/inventory"_s,
                       {{u"store_id"_s, shop}, {u"item_id"_s, item}, {u"quantity"_s, 100}, {u"price"_s, 10}}, org.head);
        const auto sell = [&](int shop, double quantity, double price, const QString &day) {
            return api()
                .call("POST", u"/sales"_s, sale(item, shop, quantity, price, day), org.head)
                .data.toObject()
                .value(u"id"_s)
                .toInt();
        };
        // Shop A takes 2 · 12.5 + 9 = 34 in cash with a profit of 5 - 1 = 4, a small loss
        // included. Shop B takes 33 with a profit of 3.
        sell(org.shopA, 2, 12.5, u"2024-03-05"_s);
        sell(org.shopA, 1, 9, u"2024-03-05"_s);
        sell(org.shopB, 3, 11, u"2024-03-05"_s);
        // Large enough to stand out: if deleted sales were counted, shop B would show 100 more in
        // cash and 50 more in profit.
        const int deleted = sell(org.shopB, 5, 20, u"2024-03-05"_s);
        api().call("PATCH", u"/sales/%1"_s.arg(deleted), {{u"reason"_s, u"Entered twice"_s}}, org.head);
        sell(org.shopA, 1, 15, u"2024-04-30"_s);

        const auto week = api().call("GET", u"/overview/weekly/2024-03-04/2024-03-10"_s, {}, org.head);
        QCOMPARE(week.status, 200);
        QVERIFY(week.envelope.value(u"output"_s).isNull());
        const QJsonArray days = week.data.toArray();
        QCOMPARE(days.size(), 7);
        QCOMPARE(days.at(1).toObject().value(u"sales"_s).toArray(),
                 (QJsonArray{QJsonObject{{u"id"_s, org.shopA}, {u"profit"_s, 4}, {u"cash"_s, 34}},
                             QJsonObject{{u"id"_s, org.shopB}, {u"profit"_s, 3}, {u"cash"_s, 33}}}));
        // A day on which nothing happened is still an element of its own, with two empty lists.
        QCOMPARE(days.at(0).toObject().value(u"sales"_s).toArray().size(), 0);
        QCOMPARE(days.at(0).toObject().value(u"expenses"_s).toArray().size(), 0);
        // Fixes the exact start of the answer, key order included, which the parsed values cannot
        // show.
        QVERIFY(week.raw.startsWith("{\"output\":null,\"data\":[{\"key\":\"2024-03-04\",\"date\":\"2024-03-04T00:00:00."
                                    "000\",\"sales\":[],\"expenses\":[]}"));

        // The range touches only the last day of March and the first of April, yet the sale of 30
        // April is counted. The given days choose the months, and each chosen month is summed
        // whole.
        const QJsonArray months =
            api().call("GET", u"/overview/monthly/2024-03-31/2024-04-01"_s, {}, org.head).data.toArray();
        QCOMPARE(months.size(), 2);
        QCOMPARE(months.at(1).toObject().value(u"sales"_s).toArray(),
                 (QJsonArray{QJsonObject{{u"id"_s, org.shopA}, {u"profit"_s, 5}, {u"cash"_s, 15}}}));

        struct Refusal
        {
            QString path;
            QString token;
            int status;
            QString output;
        };
        // The two long ranges are one step over their limits: 1 January to 3 March 2024 is 31 + 29
        // + 3 = 63 days, and January 2024 to March 2026 touches 27 months.
        const QList<Refusal> refusals{
            {u"/overview/weekly/2024-03-04/2024-03-10"_s, org.manager, 403, u"Only a head can see the analytics."_s},
            {u"/overview/weekly/2024-03-10/2024-03-04"_s, org.head, 400,
             u"The start date must not be after the end date."_s},
            {u"/overview/weekly/2024-01-01/2024-03-03"_s, org.head, 400, u"The range may cover at most 62 days."_s},
            {u"/overview/monthly/2024-01-01/2026-03-01"_s, org.head, 400, u"The range may cover at most 26 months."_s},
            {u"/overview/monthly/2024-1-01/2024-03-01"_s, org.head, 400,
             u"Start date must be a date written YYYY-MM-DD."_s},
        };
        for (const Refusal &refusal : refusals) {
            const auto answer = api().call("GET", refusal.path, {}, refusal.token);
            QCOMPARE(answer.status, refusal.status);
            QCOMPARE(answer.output, refusal.output);
        }
        // These ranges are accepted: 31 + 29 + 1 = 61 days, and 26 months, which is exactly the
        // limit. The 15th as the first day makes no difference to the number of months.
        QCOMPARE(api().call("GET", u"/overview/weekly/2024-01-01/2024-03-01"_s, {}, org.head).data.toArray().size(),
                 61);
        QCOMPARE(api().call("GET", u"/overview/monthly/2024-01-15/2026-02-01"_s, {}, org.head).data.toArray().size(),
                 26);
    }

    void survivesAKillDuringABurst()
    {
        const auto backend = ServerLauncher::backendFromEnvironment();
        // A server of its own, because it will be killed; the shared one must stay up for the
        // other tests. The demo accounts have to be logged in anew here, as the fixture's tokens
        // belong to the other server.
        ServerLauncher server(ServerLauncher::Options{backend, true, {}});
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        // Held by pointer so that it can be replaced after the restart, when the address is asked
        // for again.
        auto probe = std::make_unique<ApiProbe>(server.baseUrl());
        const QString head = probe->login(u"head@demo.example"_s, server.demoHeadPassword());
        const int item = probe->call("POST", u"/items"_s, {{u"name"_s, u"Burst item"_s}}, head)
                             .data.toObject()
                             .value(u"id"_s)
                             .toInt();
        // More units than there are requests, so no sale can fail for lack of stock and the only
        // disturbance is the kill.
        QCOMPARE(probe
                     ->call("POST", u"/inventory"_s,
                            {{u"store_id"_s, central}, {u"item_id"_s, item}, {u"quantity"_s, 1000}, {u"price"_s, 5}},
                            head)
                     .status,
                 201);

        // 300 sales in flight; the server dies once 40 of them have been answered.
        QNetworkAccessManager network;
        QList<QNetworkReply *> replies;
        QSet<int> acknowledged;
        int finished = 0;
        for (int i = 0; i < 300; ++i) {
            QNetworkRequest request(QUrl(server.baseUrl().toString() + u"/sales"_s));
            request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
            request.setRawHeader("authorization", "Bearer " + head.toUtf8());
            QNetworkReply *reply = network.post(request, ApiProbe::json(sale(item, central, 1, 7)));
            replies << reply;
            // The counters are captured by reference and stay alive for the whole test, while the
            // reply is captured by value because it changes with each turn of the loop.
            connect(reply, &QNetworkReply::finished, this, [&, reply] {
                ++finished;
                // Only a 201 is a promise that the sale was stored. The body is read here to keep
                // the id, which is compared after the restart.
                if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 201) {
                    const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
                    acknowledged.insert(envelope.value(u"data"_s).toObject().value(u"id"_s).toInt());
                }
                // Tests for equality so that the server is killed once. Requests without an answer
                // then finish with an error and still raise the counter, which lets it reach 300.
                if (finished == 40)
                    server.kill();
            });
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished, 300, 60000);
        // Leaves room for one of the first forty to end without a 201. The number may also be
        // higher, since answers already on their way when the server died can still arrive.
        QVERIFY(acknowledged.size() >= 39);
        qDeleteAll(replies);

        // The same launcher starts again on the same data, so whatever was stored before the kill
        // has to be there. The old token is used again below, so the login must have survived as
        // well.
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        probe = std::make_unique<ApiProbe>(server.baseUrl());
        const auto day = probe->call("GET", u"/sales?date="_s + today(), {}, head);
        QCOMPARE(day.status, 200);
        QSet<int> stored;
        double sold = 0;
        for (const QJsonValue &v : day.data.toArray()) {
            if (v.toObject().value(u"itemsId"_s).toInt() != item)
                continue;
            // Deleted sales would be stored too, but add nothing to the units sold.
            stored.insert(v.toObject().value(u"id"_s).toInt());
            sold += v.toObject().value(u"isDeleted"_s).toBool() ? 0 : v.toObject().value(u"quantity"_s).toDouble();
        }
        // Every acknowledged sale must be stored, but there may be more: a sale can be committed
        // just before the kill without its answer getting out. That is why the sets are not
        // compared for equality.
        QVERIFY(stored.contains(acknowledged));
        // Starts at a value no stock can have, so a missing row fails the comparison below.
        double held = -1;
        for (const QJsonValue &v : probe->call("GET", u"/inventory"_s, {}, head).data.toArray()) {
            if (v.toObject().value(u"itemId"_s).toInt() == item && v.toObject().value(u"storeId"_s).toInt() == central)
                held = v.toObject().value(u"quantity"_s).toDouble();
        }
        // Stock and sales must match whatever the moment of the kill: with 57 sales stored, 943
        // units are left. A difference would mean that one of the two was written without the
        // other.
        QCOMPARE(held, 1000 - sold);
        // The restarted server must be able to write as well as read.
        QCOMPARE(probe->call("POST", u"/sales"_s, sale(item, central, 1, 7), head).status, 201);

        // The check uses a command of SQLite on the database file, so it does not apply to a run
        // on PostgreSQL.
        if (backend == ServerLauncher::Backend::sqlite) {
            const QString connection = u"integrity-check"_s;
            {
                // The inner block destroys the query and the database object before
                // removeDatabase() is called. Qt requires that, and warns that the connection is
                // still in use otherwise.
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
                db.setDatabaseName(server.dataDir() + u"/ovra.sqlite"_s);
                QVERIFY(db.open());
                QSqlQuery check(db);
                // SQLite answers with a single row reading "ok" when it finds no damage, and with
                // descriptions of the problems otherwise.
                QVERIFY(check.exec(u"PRAGMA integrity_check"_s) && check.next());
                QCOMPARE(check.value(0).toString(), u"ok"_s);
            }
            QSqlDatabase::removeDatabase(connection);
        }
    }
};

// Provides a main() with an event loop, which the network replies need, but without any graphical
// platform. The class is declared in a source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestSalesApi)
#include "tst_salesapi.moc"
