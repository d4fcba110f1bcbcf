// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/tests/demoserverfixture.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

/// What the counter needs of the server, over HTTP against the demo organisation
/// (SQLite, or PostgreSQL when OVRA_TEST_BACKEND=postgres): items found by their
/// barcodes and the codes kept unique; each seller's cash-up against their cash
/// sales and payments, once a day, corrected by the roles that may; the exports
/// as CSV a spreadsheet reads, for the roles that may have them.
class TestCounterApi : public DemoServerFixture
{
    Q_OBJECT

private:
    // Token of the head of a second organisation, signed up in initTestCase(). It shows what one
    // organisation can see or change of another.
    QString m_otherHead;
    // Shared by stockedItem() and newItem() to keep names unique. It advances even when the server
    // refuses the item, and writingBarcodes_data() expects the name 'Counter item 3', so a further
    // call to either helper before that test breaks the expectation.
    int m_items = 0;
    QHash<QString, qint64> m_adminIds; // by role name: "head", "manager", "employee"

    // The server's business day runs three hours ahead of UTC, so at 22:30 UTC this already gives
    // the next date. The ISO form sorts as text in date order, which correctionsKeepTheirHistory()
    // uses.
    static QString dayFromToday(int days)
    {
        return QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().addDays(days).toString(Qt::ISODate);
    }

    // Any name other than "head" or "manager" gives the employee's token, a misspelt one included.
    QString token(const QString &role) const
    {
        return role == u"head"_s ? m_head : role == u"manager"_s ? m_manager : m_employee;
    }

    /// A fresh item with stock at 5 in both shops; its id.
    int stockedItem(const QString &name = {})
    {
        // The counter moves only when no name is given. The head creates the item and its stock,
        // whoever sells it later.
        const auto item = api().call(
            "POST", u"/items"_s, {{u"name"_s, name.isEmpty() ? u"Counter stock %1"_s.arg(++m_items) : name}}, m_head);
        const int id = item.data.toObject().value(u"id"_s).toInt();
        // The 1000 units leave ample room for the small quantities sold here. The price of 5 is
        // the cost that the profit figures in salesExportReadsAsTheSheet() are worked out from.
        for (const int store : {central, riverside})
            api().call("POST", u"/inventory"_s,
                       {{u"store_id"_s, store}, {u"item_id"_s, id}, {u"quantity"_s, 1000}, {u"price"_s, 5}}, m_head);
        return id;
    }

    ApiProbe::Answer sell(int store, double quantity, double price, const QString &who, const QJsonObject &more = {})
    {
        QJsonObject body{{u"item_id"_s, stockedItem()},
                         {u"store_id"_s, store},
                         {u"quantity"_s, quantity},
                         {u"price"_s, price},
                         {u"date"_s, dayFromToday(0)}};
        // insert() replaces a key that is already there, so `more` can override a default such as
        // the date as well as add fields.
        for (auto it = more.begin(); it != more.end(); ++it)
            body.insert(it.key(), it.value());
        return api().call("POST", u"/sales"_s, body, who);
    }

    /// The page's row of `seller` in `store` on `day`, as `who` asks.
    QJsonObject expectedRow(int store, const QString &day, const QString &seller, const QString &who)
    {
        const auto answer = api().call("GET", u"/cashups/expected?date=%1&store_id=%2"_s.arg(day).arg(store), {}, who);
        for (const QJsonValue row : answer.data.toArray()) {
            if (row.toObject().value(u"adminId"_s).toInteger() == m_adminIds.value(seller))
                return row.toObject();
        }
        // A seller without a row gives an empty object. Its figures read as 0, so differences
        // between two calls still work out.
        return {};
    }

    /// The rows of a CSV text (RFC 4180), its byte-order mark checked and dropped.
    static QList<QStringList> parseCsv(const QByteArray &raw)
    {
        // A missing byte-order mark gives no rows at all, which makes the callers' checks on rows
        // fail instead of passing over it.
        if (!raw.startsWith("\xEF\xBB\xBF"))
            return {};
        const QString text = QString::fromUtf8(raw.mid(3));
        QList<QStringList> rows;
        QStringList row;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                // Inside quotes a doubled quote stands for one: the field "a ""b""" reads as a
                // "b". The second quote is skipped here, or the next turn would take it for the
                // end of the field.
                if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else if (c == u'"') {
                    quoted = false;
                } else {
                    // Commas and line breaks inside quotes are plain text, which is how a note of
                    // two lines stays in one field.
                    field += c;
                }
            } else if (c == u'"') {
                quoted = true;
            } else if (c == u',') {
                row << std::exchange(field, QString());
            } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                // The line end closes the last field as well as the row, and exchange() leaves
                // both empty for the next one. Only CR LF outside quotes counts; a lone LF would
                // become part of a field.
                row << std::exchange(field, QString());
                rows << std::exchange(row, QStringList());
                ++i;
            } else {
                field += c;
            }
        }
        // A row is added only at its line end, so text after the last CR LF is not returned.
        return rows;
    }

    // Keeps the server's order, which the comparisons rely on. An item without the field gives an
    // empty list.
    static QStringList codesOf(const QJsonValue &item)
    {
        QStringList out;
        for (const QJsonValue code : item.toObject().value(u"barcodes"_s).toArray())
            out << code.toString();
        return out;
    }

    // Passes the barcodes on as they are, so null or a value of the wrong type can be sent too. An
    // empty token means the demo head. The item gets no stock.
    ApiProbe::Answer newItem(const QJsonValue &barcodes, const QString &token = {})
    {
        return api().call("POST", u"/items"_s,
                          {{u"name"_s, u"Counter item %1"_s.arg(++m_items)}, {u"barcodes"_s, barcodes}},
                          token.isEmpty() ? m_head : token);
    }

    /// The names of the items a scan of `code` finds, as `who` asks.
    QStringList scan(const QString &code, const QString &who)
    {
        // Encoding keeps the spaces around a scanned code intact in the URL, so that the server is
        // the one to trim them.
        const auto found =
            api().call("GET", u"/items?barcode="_s + QString::fromLatin1(QUrl::toPercentEncoding(code)), {}, who);
        QStringList names;
        for (const QJsonValue item : found.data.toArray())
            names << item.toObject().value(u"name"_s).toString();
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked before anything is started; a skip here skips the whole suite.
        if (!backendAvailable())
            QSKIP("No PostgreSQL cluster for this run (OVRA_TEST_PG_URL is not set).");
        QVERIFY2(startServer(), qPrintable(m_server->errorText()));
        logInDemoAccounts();
        QVERIFY(!m_head.isEmpty() && !m_manager.isEmpty() && !m_employee.isEmpty());
        // The time in milliseconds gives each run its own address.
        const QString email = u"owner-%1@counter.example"_s.arg(QDateTime::currentMSecsSinceEpoch());
        api().call("POST", u"/auth/signup"_s,
                   {{u"company_name"_s, u"Other Trading"_s},
                    {u"first_name"_s, u"Other"_s},
                    {u"last_name"_s, u"Owner"_s},
                    {u"email"_s, email}});
        // Signing up does not return a password; it is read from the mail the server wrote.
        m_otherHead = api().login(email, m_server->mailedPassword(email));
        QVERIFY(!m_otherHead.isEmpty());
        for (const QJsonValue admin : api().call("GET", u"/admins"_s, {}, m_head).data.toArray()) {
            const QString email = admin.toObject().value(u"email"_s).toString();
            m_adminIds.insert(email.section(u'@', 0, 0), admin.toObject().value(u"id"_s).toInteger());
        }
        // Exactly the three demo accounts: the owner of the other organisation must not be in the
        // list.
        QCOMPARE(m_adminIds.size(), 3);
    }

    void cleanupTestCase() { stopServer(); }

    void aScanFindsTheDemoItem()
    {
        QCOMPARE(scan(u"2000000000015"_s, m_employee), QStringList{u"Sugar 1kg"_s});
        QCOMPARE(scan(u"2000000000060"_s, m_manager), QStringList{u"Sugar 1kg"_s});
        // The spaces around the code must not keep the item from being found.
        QCOMPARE(scan(u" 2000000000022 "_s, m_employee), QStringList{u"Rice 5kg"_s});
        // A valid code nobody carries, and another organisation's view.
        QCOMPARE(scan(u"4006381333931"_s, m_employee), QStringList());
        QCOMPARE(scan(u"2000000000015"_s, m_otherHead), QStringList());
        // The right check digit here is 5: the first digit counts 2 and the twelfth counts 3 times
        // 1, and 5 more make 10. A code ending in 6 is therefore refused as wrong, not answered
        // with an empty list.
        const auto wrong = api().call("GET", u"/items?barcode=2000000000016"_s, {}, m_employee);
        QCOMPARE(wrong.status, 400);
        QCOMPARE(wrong.output, u"The barcode '2000000000016' has a wrong check digit."_s);
        // The item record carries its codes everywhere, the plain list included.
        const auto items = api().call("GET", u"/items"_s, {}, m_employee);
        for (const QJsonValue item : items.data.toArray()) {
            QVERIFY(item.toObject().value(u"barcodes"_s).isArray());
            if (item.toObject().value(u"name"_s).toString() == u"Sugar 1kg"_s)
                QCOMPARE(codesOf(item), (QStringList{u"2000000000015"_s, u"2000000000060"_s}));
        }
    }

    // The rows run in order and build on one another, as every accepted one leaves its codes in
    // the database. A row run by itself can give a different answer.
    void writingBarcodes_data()
    {
        QTest::addColumn<QJsonValue>("barcodes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("none") << QJsonValue(QJsonValue::Null) << 201 << QString() << QStringList();
        QTest::newRow("empty list") << QJsonValue(QJsonArray{}) << 201 << QString() << QStringList();
        // Codes that differ only in case are the same code, and the spelling that came first is
        // kept.
        QTest::newRow("several, a repeat kept once")
            << QJsonValue(QJsonArray{u"96385074"_s, u"SHOP-0001"_s, u"shop-0001"_s}) << 201 << QString()
            << QStringList{u"96385074"_s, u"SHOP-0001"_s};
        QTest::newRow("another item's code")
            << QJsonValue(QJsonArray{u"2000000000022"_s}) << 409
            << u"The barcode '2000000000022' is already on 'Rice 5kg'."_s << QStringList();
        // Needs the row "several" before it: that one is the third item created and holds
        // SHOP-0001. The message quotes the code as it was sent but names the item that has it.
        QTest::newRow("another item's code in another case")
            << QJsonValue(QJsonArray{u"Shop-0001"_s}) << 409
            << u"The barcode 'Shop-0001' is already on 'Counter item 3'."_s << QStringList();
        // Three characters, one below the lower limit.
        QTest::newRow("too short") << QJsonValue(QJsonArray{u"x12"_s}) << 400
                                   << u"A barcode must be 4 to 32 characters long ('x12')."_s << QStringList();
        QTest::newRow("not a list") << QJsonValue(u"2000000000022"_s) << 400 << u"Barcodes must be a list of texts."_s
                                    << QStringList();
        // The digits are those of a real label, but a JSON number is not accepted in place of a
        // text.
        QTest::newRow("a number") << QJsonValue(QJsonArray{2000000000022.0}) << 400
                                  << u"Barcodes must be a list of texts."_s << QStringList();
        // For 03600029145 the weighted sum is 3 x 14 + 16 = 58, so the check digit has to be 2 and
        // not 3.
        QTest::newRow("wrong check digit") << QJsonValue(QJsonArray{u"036000291453"_s}) << 400
                                           << u"The barcode '036000291453' has a wrong check digit."_s << QStringList();
    }

    // An empty output column means that the message is not compared. The codes kept are looked at
    // only when the item was created.
    void writingBarcodes()
    {
        QFETCH(QJsonValue, barcodes);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QStringList, kept);
        const auto created = newItem(barcodes);
        QCOMPARE(created.status, status);
        if (!output.isEmpty())
            QCOMPARE(created.output, output);
        if (status == 201)
            QCOMPARE(codesOf(created.data), kept);
    }

    // Follows one item through its life, from creation through changes of code and name to
    // deletion, and checks at each stage who may hold its codes.
    void codesStayUniqueAcrossChanges()
    {
        const auto first = newItem(QJsonArray{u"036000291452"_s});
        QCOMPARE(first.status, 201);
        const int id = first.data.toObject().value(u"id"_s).toInt();
        const QString name = first.data.toObject().value(u"name"_s).toString();
        // Its EAN-13 form is the same code, and a scanner's either form finds it.
        const auto twin = newItem(QJsonArray{u"0036000291452"_s});
        // A 12-digit code with a zero in front is the same number in 13 digits, so the second item
        // is refused. The message repeats the 13 digits that were sent.
        QCOMPARE(twin.status, 409);
        QCOMPARE(twin.output, u"The barcode '0036000291452' is already on '%1'."_s.arg(name));
        QCOMPARE(scan(u"0036000291452"_s, m_employee), QStringList{name});

        // A change replaces the codes whole; the old one is free at once.
        const auto changed =
            api().call("PATCH", u"/items/%1"_s.arg(id), {{u"barcodes"_s, QJsonArray{u"LBL-77"_s}}}, m_head);
        QCOMPARE(changed.status, 200);
        QCOMPARE(codesOf(changed.data), QStringList{u"LBL-77"_s});
        QCOMPARE(scan(u"036000291452"_s, m_employee), QStringList());
        // Creating another item with the old code shows it is really released, not just hidden
        // from the search.
        QCOMPARE(newItem(QJsonArray{u"036000291452"_s}).status, 201);
        // A change that names the item's own code, or leaves barcodes out, keeps it.
        QCOMPARE(api().call("PATCH", u"/items/%1"_s.arg(id), {{u"barcodes"_s, QJsonArray{u"lbl-77"_s}}}, m_head).status,
                 200);
        const auto renamed = api().call("PATCH", u"/items/%1"_s.arg(id), {{u"name"_s, name + u" (new)"_s}}, m_head);
        // The rename leaves the codes alone, and the lower-case spelling shows that the change
        // before it did replace the text although the code was the same.
        QCOMPARE(codesOf(renamed.data), QStringList{u"lbl-77"_s});
        // Deleting the item frees its code for another; employees cannot write codes.
        QCOMPARE(api().call("DELETE", u"/items/%1"_s.arg(id), {}, m_head).status, 200);
        QCOMPARE(scan(u"LBL-77"_s, m_employee), QStringList());
        QCOMPARE(newItem(QJsonArray{u"LBL-77"_s}).status, 201);
        // A code nobody holds, so the refusal can only come from the employee's role.
        QCOMPARE(newItem(QJsonArray{u"LBL-78"_s}, m_employee).status, 403);
        // Another organisation may use the same codes.
        QCOMPARE(newItem(QJsonArray{u"2000000000015"_s}, m_otherHead).status, 201);
        // The other organisation now has an item with this code too, and the employee must still
        // find only their own.
        QCOMPARE(scan(u"2000000000015"_s, m_employee), QStringList{u"Sugar 1kg"_s});
    }

    void expectedCashCountsWhatWasPaid()
    {
        const QString today = dayFromToday(0);
        // The demo history can already hold sales and payments of today, so the test compares the
        // figures before and after instead of fixed totals.
        const QJsonObject before = expectedRow(riverside, today, u"employee"_s, m_employee);
        const double start = before.value(u"expected"_s).toDouble();
        const auto customer = api().call(
            "POST", u"/customers"_s, {{u"name"_s, u"Cash-up debtor"_s}, {u"phonenumber"_s, u"0911556677"_s}}, m_head);
        const int customerId = customer.data.toObject().value(u"id"_s).toInt();
        // Paid in full, 20; on credit, 5 of 30 paid; a deleted one; a payment of 7 in the
        // store; one in another store and the manager's sale count nowhere here.
        QCOMPARE(sell(riverside, 2, 10, m_employee).status, 201);
        QCOMPARE(sell(riverside, 3, 10, m_employee, {{u"customer_id"_s, customerId}, {u"paid"_s, 5}}).status, 201);
        // The large amount would be plain to see in the total if the deleted sale still counted.
        // The PATCH below, which sends just a reason, is what deletes it.
        const auto deleted = sell(riverside, 1, 1000, m_employee);
        QCOMPARE(api()
                     .call("PATCH", u"/sales/%1"_s.arg(deleted.data.toObject().value(u"id"_s).toInt()),
                           {{u"reason"_s, u"Entered twice"_s}}, m_employee)
                     .status,
                 200);
        // The customer owes 25 after the credit sale, so this payment of 7 and the next one of 3
        // both stay within the debt.
        QCOMPARE(api()
                     .call("POST", u"/customers/%1/payments"_s.arg(customerId),
                           {{u"amount"_s, 7}, {u"store_id"_s, riverside}}, m_employee)
                     .status,
                 201);
        // Differs from the employee's drawer in both the store and the person who takes the money.
        QCOMPARE(api()
                     .call("POST", u"/customers/%1/payments"_s.arg(customerId),
                           {{u"amount"_s, 3}, {u"store_id"_s, central}}, m_head)
                     .status,
                 201);
        QCOMPARE(sell(central, 1, 40, m_manager).status, 201);

        const QJsonObject after = expectedRow(riverside, today, u"employee"_s, m_employee);
        // 20 from the full sale, 5 paid on the credit sale and 7 from the payment make 32.
        QCOMPARE(after.value(u"expected"_s).toDouble() - start, 32.0);
        // The payment is shown on its own too; the 5 paid along with the sale is not part of this
        // figure.
        QCOMPARE(after.value(u"payments"_s).toDouble() - before.value(u"payments"_s).toDouble(), 7.0);
        QVERIFY(after.value(u"cashup"_s).isNull());
        // An employee sees their own drawer only; the head sees every seller of the store.
        const auto mine =
            api().call("GET", u"/cashups/expected?date=%1&store_id=%2"_s.arg(today).arg(riverside), {}, m_employee);
        QCOMPARE(mine.data.toArray().size(), 1);
        QCOMPARE(expectedRow(riverside, today, u"employee"_s, m_head).value(u"expected"_s), after.value(u"expected"_s));

        // Counted 3 short: the difference is negative and the page shows the cash-up.
        const double expected = after.value(u"expected"_s).toDouble();
        const auto recorded =
            api().call("POST", u"/cashups"_s,
                       {{u"store_id"_s, riverside}, {u"counted"_s, expected - 3}, {u"note"_s, u"ጎደለ"_s}}, m_employee);
        QCOMPARE(recorded.status, 201);
        const QJsonObject cashUp = recorded.data.toObject();
        QCOMPARE(cashUp.value(u"expected"_s).toDouble(), expected);
        QCOMPARE(cashUp.value(u"difference"_s).toDouble(), -3.0);
        QCOMPARE(cashUp.value(u"date"_s).toString(), today + u"T00:00:00.000"_s);
        QCOMPARE(cashUp.value(u"adminId"_s).toInteger(), m_adminIds.value(u"employee"_s));
        // The expected-cash row now carries the cash-up, which is how the page tells a settled
        // drawer from an open one.
        QCOMPARE(expectedRow(riverside, today, u"employee"_s, m_employee).value(u"cashup"_s).toObject().value(u"id"_s),
                 cashUp.value(u"id"_s));
        // The second attempt counts a different amount and is still refused: one seller has one
        // cash-up per store and day, and a change has to go through a correction.
        const auto again =
            api().call("POST", u"/cashups"_s, {{u"store_id"_s, riverside}, {u"counted"_s, expected}}, m_employee);
        QCOMPARE(again.status, 409);
        QCOMPARE(again.output,
                 u"The cash-up of Sara Bekele in 'Riverside Shop' for %1 is already recorded."_s.arg(today));
    }

    // Accepted rows leave a cash-up behind, so the order and the days matter. Day -2 is used up by
    // the first row so that the second can collide with it, and refused rows use day -3, leaving
    // that day free for the head.
    void recordingByRole_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::newRow("employee, own") << u"employee"_s << u"employee"_s << riverside << -2 << 201 << QString();
        QTest::newRow("employee, own, again")
            << u"employee"_s << u"employee"_s << riverside << -2 << 409
            << u"The cash-up of Sara Bekele in 'Riverside Shop' for %1 is already recorded."_s.arg(dayFromToday(-2));
        // The same seller and day as above but another store, so it does not collide. The employee
        // does not work in Central Shop; what counts is that the manager does.
        QTest::newRow("manager, again for the employee")
            << u"manager"_s << u"employee"_s << central << -2 << 201 << QString();
        // The store is the employee's own, so the refusal is about the seller alone.
        QTest::newRow("employee, for the manager")
            << u"employee"_s << u"manager"_s << riverside << -3 << 403 << u"You can record only your own cash-up."_s;
        QTest::newRow("employee, another store")
            << u"employee"_s << u"employee"_s << central << -3 << 403 << u"You do not work in 'Central Shop'."_s;
        QTest::newRow("manager, outside their stores")
            << u"manager"_s << u"employee"_s << riverside << -3 << 403 << u"You do not work in 'Riverside Shop'."_s;
        // The head may record for a store in which neither they nor the seller is a member.
        QTest::newRow("head, anyone anywhere") << u"head"_s << u"manager"_s << riverside << -3 << 201 << QString();
        // Sent by the head, so the role cannot be the reason for the refusal.
        QTest::newRow("tomorrow") << u"head"_s << u"manager"_s << central << 1 << 422
                                  << u"A cash-up cannot be dated after today."_s;
    }

    void recordingByRole()
    {
        QFETCH(QString, caller);
        QFETCH(QString, seller);
        QFETCH(int, store);
        QFETCH(int, day);
        QFETCH(int, status);
        QFETCH(QString, output);
        const auto answer = api().call("POST", u"/cashups"_s,
                                       {{u"store_id"_s, store},
                                        {u"admin_id"_s, m_adminIds.value(seller)},
                                        {u"date"_s, dayFromToday(day)},
                                        {u"counted"_s, 100}},
                                       token(caller));
        QCOMPARE(answer.status, status);
        if (!output.isEmpty())
            QCOMPARE(answer.output, output);
        // The cash-up names the person who entered it, who need not be the seller it is for.
        if (status == 201)
            QCOMPARE(answer.data.toObject().value(u"recordedById"_s).toInteger(), m_adminIds.value(caller));
    }

    // Uses day -5, which no other test records, so the cash-up is new. Refused corrections come
    // first and must leave no trace; the two accepted ones then have to appear in the history in
    // order.
    void correctionsKeepTheirHistory()
    {
        // The manager's cash-up of Central Shop five days ago, as the head records it.
        const auto recorded = api().call("POST", u"/cashups"_s,
                                         {{u"store_id"_s, central},
                                          {u"admin_id"_s, m_adminIds.value(u"manager"_s)},
                                          {u"date"_s, dayFromToday(-5)},
                                          {u"counted"_s, 0}},
                                         m_head);
        QCOMPARE(recorded.status, 201);
        const QJsonObject first = recorded.data.toObject();
        const QString path = u"/cashups/%1"_s.arg(first.value(u"id"_s).toInt());
        const double expected = first.value(u"expected"_s).toDouble();

        QCOMPARE(api().call("PATCH", path, {{u"counted"_s, 1}, {u"reason"_s, u"Miscounted"_s}}, m_employee).status,
                 403);
        const auto noReason = api().call("PATCH", path, {{u"counted"_s, 1}}, m_manager);
        QCOMPARE(noReason.status, 400);
        QCOMPARE(noReason.output, u"Give a reason for the correction."_s);
        // An unknown id and, on the next line, a cash-up of another organisation get the same
        // answer, so the second head cannot tell that it exists.
        QCOMPARE(api().call("PATCH", u"/cashups/999999"_s, {{u"reason"_s, u"x"_s}}, m_head).status, 404);
        QCOMPARE(api().call("PATCH", path, {{u"reason"_s, u"Not mine"_s}}, m_otherHead).status, 404);

        // The difference is taken against the expected cash, not against the earlier count of 0,
        // and so comes to exactly 50.
        const auto byManager =
            api().call("PATCH", path, {{u"counted"_s, expected + 50}, {u"reason"_s, u"Found a bundle"_s}}, m_manager);
        QCOMPARE(byManager.status, 200);
        QCOMPARE(byManager.data.toObject().value(u"difference"_s).toDouble(), 50.0);
        const auto byHead =
            api().call("PATCH", path, {{u"note"_s, u"Checked twice"_s}, {u"reason"_s, u"Note"_s}}, m_head);
        QCOMPARE(byHead.status, 200);
        const QJsonObject corrected = byHead.data.toObject();
        // The head sent only a note, so the manager's count must still stand.
        QCOMPARE(corrected.value(u"counted"_s).toDouble(), expected + 50);
        QCOMPARE(corrected.value(u"note"_s).toString(), u"Checked twice"_s);
        const QJsonArray history = corrected.value(u"corrections"_s).toArray();
        // Two entries, the oldest first: the refused attempts above were not recorded. Each entry
        // holds the values from before its change.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.at(0).toObject().value(u"reason"_s).toString(), u"Found a bundle"_s);
        QCOMPARE(history.at(0).toObject().value(u"counted_before"_s).toDouble(), 0.0);
        QCOMPARE(history.at(0).toObject().value(u"admin_name"_s).toString(), u"Dawit Alemu"_s);
        QCOMPARE(history.at(1).toObject().value(u"adminId"_s).toInteger(), m_adminIds.value(u"head"_s));
        // No note was given when the cash-up was recorded, so there is none to remember.
        QVERIFY(history.at(1).toObject().value(u"note_before"_s).isNull());

        // A manager corrects only in their stores; the employee's Riverside cash-up is not theirs.
        const auto riversideOne = api().call("GET", u"/cashups"_s, {}, m_head);
        QCOMPARE(riversideOne.status, 200);
        qint64 riversideId = 0;
        for (const QJsonValue row : riversideOne.data.toArray()) {
            if (row.toObject().value(u"storeId"_s).toInt() == riverside)
                riversideId = row.toObject().value(u"id"_s).toInteger();
            // Compares text: the server's date has a time after it, so a row of day -29 itself
            // still sorts after the bare date. Without a range in the request the list reaches
            // back no further than that.
            QVERIFY(row.toObject().value(u"date"_s).toString() >= dayFromToday(-29));
        }
        // Makes sure a Riverside row was found, since the check below would otherwise ask for id 0
        // and not test the manager's stores.
        QVERIFY(riversideId > 0);
        QCOMPARE(api().call("PATCH", u"/cashups/%1"_s.arg(riversideId), {{u"reason"_s, u"x"_s}}, m_manager).status,
                 403);
        // The list of the organisation's cash-ups is the head's.
        QCOMPARE(api().call("GET", u"/cashups"_s, {}, m_manager).status, 403);
        // Not a refusal but an empty list: the second head may ask, and their organisation has no
        // cash-ups.
        QCOMPARE(api().call("GET", u"/cashups"_s, {}, m_otherHead).data.toArray().size(), 0);
    }

    void exportsByRole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<int>("status");
        const QString range = u"?from=%1&to=%2"_s.arg(dayFromToday(-30), dayFromToday(0));
        // Three exports for three roles make nine rows. The stock export shows the present state
        // and takes no range. Cutting the path at the question mark keeps the dates out of the row
        // names.
        for (const QString &path : {u"/export/sales"_s + range, u"/export/stock"_s, u"/export/expenses"_s + range}) {
            QTest::addRow("%s head", qPrintable(path.section(u'?', 0, 0))) << path << u"head"_s << 200;
            QTest::addRow("%s manager", qPrintable(path.section(u'?', 0, 0))) << path << u"manager"_s << 200;
            QTest::addRow("%s employee", qPrintable(path.section(u'?', 0, 0))) << path << u"employee"_s << 403;
        }
        QTest::newRow("from after to") << u"/export/sales?from=%1&to=%2"_s.arg(dayFromToday(0), dayFromToday(-1))
                                       << u"head"_s << 400;
        // Counts 367 days with both ends included.
        QTest::newRow("more than a year") << u"/export/sales?from=2023-01-01&to=2024-01-02"_s << u"head"_s << 400;
        QTest::newRow("no range") << u"/export/expenses"_s << u"head"_s << 400;
    }

    void exportsByRole()
    {
        QFETCH(QString, path);
        QFETCH(QString, caller);
        QFETCH(int, status);
        const auto answer = api().call("GET", path, {}, token(caller));
        QCOMPARE(answer.status, status);
        // A refusal comes back as the usual error answer and not as CSV, so the checks on the
        // sheet end here.
        if (status != 200) {
            QCOMPARE(answer.informType, u"error"_s);
            return;
        }
        QCOMPARE(answer.header("content-type"), QByteArray("text/csv; charset=utf-8"));
        const QList<QStringList> rows = parseCsv(answer.raw);
        // At least one row below the header; on failure the start of the raw answer is printed.
        QVERIFY2(rows.size() > 1, answer.raw.left(200).constData());
        // A field with a comma or quote that was not escaped would split and give its row a
        // different number of columns.
        for (const QStringList &row : rows)
            QCOMPARE(row.size(), rows.first().size());
    }

    void salesExportReadsAsTheSheet()
    {
        const QString today = dayFromToday(0);
        // The name holds quotes, a comma and Ethiopic letters, and the note below adds a line
        // break, so one sale tries each case that needs quoting or UTF-8.
        const int item = stockedItem(u"Tea \"Gold\", 250g ሻይ"_s);
        const auto sold = api().call("POST", u"/sales"_s,
                                     {{u"item_id"_s, item},
                                      {u"store_id"_s, central},
                                      {u"quantity"_s, 2.5},
                                      {u"price"_s, 10.25},
                                      {u"date"_s, today},
                                      {u"note"_s, u"first line\nsecond, \"quoted\""_s}},
                                     m_manager);
        QCOMPARE(sold.status, 201);
        const QString id = QString::number(sold.data.toObject().value(u"id"_s).toInt());
        // The single argument fills both places of %1, making a range of one day.
        const auto exported = api().call("GET", u"/export/sales?from=%1&to=%1"_s.arg(today), {}, m_manager);
        QCOMPARE(exported.status, 200);
        QVERIFY(exported.raw.startsWith("\xEF\xBB\xBFSale,Date,Ethiopian date,Time,"));
        // Checked in the raw bytes, because parseCsv() would hide how the quotes and the Ethiopic
        // letters were written.
        QVERIFY(exported.raw.contains("\"Tea \"\"Gold\"\", 250g \xE1\x88\xbb\xE1\x8b\xAD\""));
        const QList<QStringList> rows = parseCsv(exported.raw);
        QStringList row;
        int riversideRows = 0;
        for (const QStringList &each : rows) {
            // The first column is the sale's id, which picks this sale out from others of the day.
            if (each.first() == id)
                row = each;
            riversideRows += each.value(4) == u"Riverside Shop"_s;
        }
        QCOMPARE(riversideRows, 0); // the manager's stores only
        QCOMPARE(row.size(), 16);
        QCOMPARE(row.at(1), today);
        QVERIFY(!row.at(2).isEmpty());
        QCOMPARE(row.at(4), u"Central Shop"_s);
        QCOMPARE(row.at(5), u"Tea \"Gold\", 250g ሻይ"_s);
        QCOMPARE(row.at(6), u"Dawit Alemu"_s);
        // 2.5 units at 10.25 make 25.625. With a cost of 5 the profit is 5.25 a unit and 13.125 in
        // all. The last two columns are 25.625 and 0 for this sale, which names no customer and no
        // part payment.
        QCOMPARE(row.mid(7, 7),
                 (QStringList{u"2.5"_s, u"10.25"_s, u"25.625"_s, u"5.25"_s, u"13.125"_s, u"25.625"_s, u"0"_s}));
        QCOMPARE(row.at(15), u"first line\nsecond, \"quoted\""_s);
        // The head's export of the day holds every shop's sales, one row each.
        const auto all = api().call("GET", u"/export/sales?from=%1&to=%1"_s.arg(today), {}, m_head);
        const auto listed = api().call("GET", u"/sales?date=%1"_s.arg(today), {}, m_head);
        // The sales list includes deleted sales and the export does not, so only live ones are
        // counted. expectedCashCountsWhatWasPaid() has deleted one today. The one added in the
        // comparison is the header row.
        int live = 0;
        for (const QJsonValue sale : listed.data.toArray())
            live += !sale.toObject().value(u"isDeleted"_s).toBool();
        QCOMPARE(parseCsv(all.raw).size(), live + 1);
    }

    void stockAndExpensesExports()
    {
        const auto stock = api().call("GET", u"/export/stock"_s, {}, m_head);
        // The check sits inside a loop that could meet no matching row; the flag makes that a
        // failure.
        bool sugar = false;
        for (const QStringList &row : parseCsv(stock.raw)) {
            if (row.value(1) == u"Sugar 1kg"_s) {
                // Both codes share one field, separated by a space.
                QCOMPARE(row.value(2), u"2000000000015 2000000000060"_s);
                sugar = true;
            }
        }
        QVERIFY(sugar);
        // The comma in the reason makes this field need quotes. The expense starts and ends
        // yesterday, inside the range asked for below.
        const auto added = api().call("POST", u"/expenses"_s,
                                      {{u"reason"_s, u"Generator, fuel"_s},
                                       {u"amount"_s, 1234.5},
                                       {u"period"_s, u"Monthly"_s},
                                       {u"store_id"_s, central},
                                       {u"start_date"_s, dayFromToday(-1)},
                                       {u"end_date"_s, dayFromToday(-1)}},
                                      m_manager);
        QCOMPARE(added.status, 201);
        const auto expenses = api().call(
            "GET", u"/export/expenses?from=%1&to=%2"_s.arg(dayFromToday(-2), dayFromToday(0)), {}, m_manager);
        bool found = false;
        for (const QStringList &row : parseCsv(expenses.raw)) {
            // Runs on every row, so a single expense of another store or of the whole organisation
            // in the manager's export fails the test.
            QVERIFY(row.value(2) != u"Riverside Shop"_s && row.value(2) != u"Whole organisation"_s);
            if (row.value(1) == u"Generator, fuel"_s) {
                QCOMPARE(row.value(4), u"1234.5"_s);
                QCOMPARE(row.value(5), u"1234.5"_s);
                QCOMPARE(row.value(7), dayFromToday(-1));
                found = true;
            }
        }
        QVERIFY(found);
    }
};

QTEST_GUILESS_MAIN(TestCounterApi)
#include "tst_counterapi.moc"
