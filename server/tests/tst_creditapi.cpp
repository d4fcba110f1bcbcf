// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/tests/demoserverfixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

/// Customers' credit over HTTP against a real server seeded with the demo
/// organisation (SQLite, or PostgreSQL when OVRA_TEST_BACKEND=postgres): sales
/// on credit and payments as each role may make them, the ledger and the list
/// of debts, deleting and restoring, and another organisation's ids.
class TestCreditApi : public DemoServerFixture
{
    Q_OBJECT

private:
    // Numbers the items made by stockedItem(). It is incremented before use and not reset between
    // tests, because one server and its database serve the whole class and the names would
    // otherwise repeat.
    int m_items = 0;
    // Numbers only the customers made without a name. newCustomer() with a name of its own takes
    // the other branch and leaves this count as it was.
    int m_customers = 0;
    // Login token of the head of a second organisation, set in initTestCase(). It stands for a
    // caller with full rights who still must not reach the demo organisation's records.
    QString m_otherHead;
    // Id of a customer who exists but belongs to the second organisation, so a 404 for it shows
    // the separation of organisations and not merely an unknown id.
    int m_otherCustomer = 0;

    // The date `days` away from today as yyyy-MM-dd, counted at UTC+3 whatever the zone of the
    // machine. At 22:30 UTC on 1 March the added three hours give 01:30 on 2 March, so
    // dayFromToday(0) is 2 March. A plain UTC date would be a day behind for the last three hours
    // of each UTC day.
    static QString dayFromToday(int days)
    {
        return QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().addDays(days).toString(Qt::ISODate);
    }
    static QString today() { return dayFromToday(0); }

    /// A fresh item with plenty of stock in both shops; its id.
    int stockedItem()
    {
        // The head creates the item whatever role the test is about, so a refusal seen by the test
        // comes from the sale itself. The answer's status is not checked here: an answer without
        // an id gives 0, and the trouble shows only in the later sale.
        const auto item =
            api().call("POST", u"/items"_s, {{u"name"_s, u"Credit test item %1"_s.arg(++m_items)}}, m_head);
        const int id = item.data.toObject().value(u"id"_s).toInt();
        // Both shops are stocked because the caller picks the shop afterwards. The tests sell only
        // a few of an item, so 1000 keeps stock from deciding an outcome.
        for (const int store : {central, riverside})
            api().call("POST", u"/inventory"_s,
                       {{u"store_id"_s, store}, {u"item_id"_s, id}, {u"quantity"_s, 1000}, {u"price"_s, 5}}, m_head);
        return id;
    }

    /// A fresh customer of the demo organisation; its id.
    int newCustomer(const QString &name = {})
    {
        // All customers made here share one phone number, and some tests reuse a name too, so the
        // tests tell customers apart by id.
        const auto added = api().call("POST", u"/customers"_s,
                                      {{u"name"_s, name.isEmpty() ? u"Debtor %1"_s.arg(++m_customers) : name},
                                       {u"phonenumber"_s, u"0911223344"_s}},
                                      m_head);
        return added.data.toObject().value(u"id"_s).toInt();
    }

    /// A sale on credit of `quantity` at 10 in `store`; the answer.
    ApiProbe::Answer sellOnCredit(int customer, double quantity, double paid, int store, const QString &token,
                                  const QString &date = today())
    {
        // The debt left is quantity × 10 less `paid`: 3 sold with 12.5 paid leaves 17.5. Each call
        // makes its own item, so sales do not share stock. The status is left to the caller, since
        // some tests need only the id and others check the answer.
        return api().call("POST", u"/sales"_s,
                          {{u"item_id"_s, stockedItem()},
                           {u"store_id"_s, store},
                           {u"quantity"_s, quantity},
                           {u"price"_s, 10},
                           {u"date"_s, date},
                           {u"customer_id"_s, customer},
                           {u"paid"_s, paid}},
                          token);
    }

    // Sends `body` as it is, so a test can leave out the store or the date, or send an amount that
    // must be refused, and look at the whole answer.
    ApiProbe::Answer pay(int customer, const QJsonObject &body, const QString &token)
    {
        return api().call("POST", u"/customers/%1/payments"_s.arg(customer), body, token);
    }

    // Reads as the employee even when the sale was made by the head in the central shop, so the
    // tests also rely on a customer's ledger not being limited to the reader's own shops. The
    // status is not checked: an answer without data becomes an empty object.
    QJsonObject ledger(int customer)
    {
        return api().call("GET", u"/customers/%1/ledger"_s.arg(customer), {}, m_employee).data.toObject();
    }

    // Asks the server afresh on each call, so it can be compared before and after a step. A
    // missing balance reads as 0, which is why tests expecting 0 also check the status of the step
    // before.
    double balance(int customer) { return ledger(customer).value(u"balance"_s).toDouble(); }

private Q_SLOTS:
    // Runs once before the tests, and its order matters: the logins need a running server, and the
    // second organisation's customer needs that organisation's token. A failed check here keeps
    // the tests from running at all.
    void initTestCase()
    {
        // Skipping from initTestCase() skips the whole class, so this has to come before any
        // attempt to start the server.
        if (!backendAvailable())
            QSKIP("No PostgreSQL cluster for this run (OVRA_TEST_PG_URL is not set).");
        QVERIFY2(startServer(), qPrintable(m_server->errorText()));
        logInDemoAccounts();
        // With an empty token, a test of what a role may do would only be testing a request
        // without a login, so all three are checked up front.
        QVERIFY(!m_head.isEmpty() && !m_manager.isEmpty() && !m_employee.isEmpty());
        // Another organisation with a customer of its own.
        const QString email = u"owner-%1@credit.example"_s.arg(QDateTime::currentMSecsSinceEpoch());
        // The password is not part of the signup request. The login below takes it from the mail
        // the server sent to this address, so the signup has to come first.
        api().call("POST", u"/auth/signup"_s,
                   {{u"company_name"_s, u"Other Trading"_s},
                    {u"first_name"_s, u"Other"_s},
                    {u"last_name"_s, u"Owner"_s},
                    {u"email"_s, email}});
        m_otherHead = api().login(email, m_server->mailedPassword(email));
        QVERIFY(!m_otherHead.isEmpty());
        m_otherCustomer = api()
                              .call("POST", u"/customers"_s,
                                    {{u"name"_s, u"Not yours"_s}, {u"phonenumber"_s, u"0911000099"_s}}, m_otherHead)
                              .data.toObject()
                              .value(u"id"_s)
                              .toInt();
        // An id of 0 would let the tests with another organisation's customer pass for the wrong
        // reason, since an id that does not exist is answered 404 as well.
        QVERIFY(m_otherCustomer > 0);
    }

    void cleanupTestCase() { stopServer(); }

    // Relies on the seeded data alone, so it holds whether or not other tests ran first. Every
    // customer listed must owe something, and at least one must have paid a part.
    void theDemoHasCustomersInDebt()
    {
        const auto credit = api().call("GET", u"/credit"_s, {}, m_employee);
        QCOMPARE(credit.status, 200);
        const QJsonArray debts = credit.data.toArray();
        // A lower bound and not an exact count, because other tests add debtors to the same
        // database.
        QVERIFY(debts.size() >= 2);
        bool partlyPaid = false;
        for (const QJsonValue &debt : debts) {
            const QJsonObject row = debt.toObject();
            QVERIFY(row.value(u"balance"_s).toDouble() > 0);
            // The date is a string only for a customer who has paid before, so a single such row
            // is enough to show that the demo holds a debt paid in part.
            partlyPaid = partlyPaid || row.value(u"last_payment_date"_s).isString();
            const int id = row.value(u"customer"_s).toObject().value(u"id"_s).toInt();
            // The list of debts and the ledger are two ways to the same figure and must agree.
            // QCOMPARE compares doubles with a tiny relative tolerance, far below the
            // ten-thousandths used in these tests.
            QCOMPARE(balance(id), row.value(u"balance"_s).toDouble());
        }
        QVERIFY(partlyPaid);
    }

    // Follows one debt through each view that shows it. The sale is 3 × 10 = 30, 12.5 paid at once
    // leaves 17.5, and a payment of 7.5 leaves 10, which the ledger, the day's sales and the list
    // of debts must all report.
    void aSaleOnCreditAndItsPayment()
    {
        const int customer = newCustomer(u"Almaz Worku"_s);
        // Sold in riverside because the employee works there; the same sale in central would be
        // refused with 403.
        const auto sold = sellOnCredit(customer, 3, 12.5, riverside, m_employee);
        QCOMPARE(sold.status, 201);
        const QJsonObject sale = sold.data.toObject();
        QCOMPARE(sale.value(u"customer_id"_s).toInt(), customer);
        QCOMPARE(sale.value(u"paid"_s).toDouble(), 12.5);
        QCOMPARE(sale.value(u"balance"_s).toDouble(), 17.5);
        // Compares the whole object, so the sale must carry these three fields of the customer and
        // nothing more. The customer in the ledger, checked further down, has others such as
        // registeredById.
        QCOMPARE(
            sale.value(u"customer"_s).toObject(),
            (QJsonObject{{u"id"_s, customer}, {u"name"_s, u"Almaz Worku"_s}, {u"phonenumber"_s, u"0911223344"_s}}));

        const auto paid =
            pay(customer, {{u"amount"_s, 7.5}, {u"note"_s, u"cash"_s}, {u"store_id"_s, riverside}}, m_employee);
        QCOMPARE(paid.status, 201);
        QCOMPARE(paid.output, u"Payment of 7.5 BR from Almaz Worku recorded."_s);
        const QJsonObject payment = paid.data.toObject();
        QCOMPARE(payment.value(u"amount"_s).toDouble(), 7.5);
        // The request names the shop store_id while the answer calls it storeId; both spellings
        // are part of what clients see.
        QCOMPARE(payment.value(u"storeId"_s).toInt(), riverside);
        QCOMPARE(payment.value(u"admin_name"_s).toString(), u"Sara Bekele"_s);
        QCOMPARE(payment.value(u"customer"_s).toObject().value(u"name"_s).toString(), u"Almaz Worku"_s);
        QCOMPARE(payment.value(u"store"_s).toObject().value(u"id"_s).toInt(), riverside);

        const QJsonObject book = ledger(customer);
        QCOMPARE(book.value(u"balance"_s).toDouble(), 10.0);
        // isDouble() is true for any JSON number, whole ones included, so this checks that an id
        // is present and not null without fixing whose it is.
        QCOMPARE(book.value(u"customer"_s).toObject().value(u"registeredById"_s).isDouble(), true);
        const QJsonArray entries = book.value(u"entries"_s).toArray();
        QCOMPARE(entries.size(), 2);
        // Entries come newest first, so the payment stands before the sale it pays, and its
        // balance_after is already the customer's final 10.
        QCOMPARE(entries[0].toObject().value(u"kind"_s).toString(), u"payment"_s);
        QCOMPARE(entries[0].toObject().value(u"balance_after"_s).toDouble(), 10.0);
        QCOMPARE(entries[1].toObject().value(u"kind"_s).toString(), u"sale"_s);
        // A sale's amount is the credit it gave, 30 − 12.5 = 17.5, and stays as it was. Its
        // balance is what remains of that credit after payments, here 10.
        QCOMPARE(entries[1].toObject().value(u"amount"_s).toDouble(), 17.5);
        QCOMPARE(entries[1].toObject().value(u"balance"_s).toDouble(), 10.0);
        QCOMPARE(entries[1].toObject().value(u"store_name"_s).toString(), u"Riverside Shop"_s);

        // The day's payments, and the day's sales carrying the balance.
        const auto day = api().call("GET", u"/payments?date="_s + today(), {}, m_employee).data.toArray();
        // Looks for the payment by id and does not compare the whole list, since other tests
        // record payments on the same day in the same database.
        QVERIFY(std::any_of(day.begin(), day.end(), [&](const QJsonValue &p) {
            return p.toObject().value(u"id"_s) == payment.value(u"id"_s);
        }));
        const auto sales = api().call("GET", u"/sales?date="_s + today(), {}, m_employee).data.toArray();
        const auto listed = std::find_if(sales.begin(), sales.end(), [&](const QJsonValue &s) {
            return s.toObject().value(u"id"_s) == sale.value(u"id"_s);
        });
        QVERIFY(listed != sales.end());
        // The sale was recorded before the payment, so 10 here and not 17.5 shows that a payment
        // changes what earlier sales report.
        QCOMPARE(listed->toObject().value(u"balance"_s).toDouble(), 10.0);
        QCOMPARE(listed->toObject().value(u"customer"_s).toObject().value(u"id"_s).toInt(), customer);

        // Listed among the debts, with its balance.
        const auto debts = api().call("GET", u"/credit"_s, {}, m_manager).data.toArray();
        const auto debt = std::find_if(debts.begin(), debts.end(), [&](const QJsonValue &d) {
            return d.toObject().value(u"customer"_s).toObject().value(u"id"_s).toInt() == customer;
        });
        QVERIFY(debt != debts.end());
        QCOMPARE(debt->toObject().value(u"balance"_s).toDouble(), 10.0);
    }

    // Each row sells 3 at 10, a total of 30. The customers are made only when a row runs, so the
    // column holds a word that the test turns into an id.
    void theRulesOfASaleOnCredit_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<int>("store");
        QTest::addColumn<QJsonValue>("customer"); // "own", "other", "deleted" or null
        QTest::addColumn<QJsonValue>("paid");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");

        QTest::addRow("employee, part paid")
            << u"employee"_s << riverside << QJsonValue(u"own"_s) << QJsonValue(5) << 201 << QString();
        // Without a customer a sale is accepted only if nothing remains to be owed: 30 paid of 30
        // passes, while 5 paid in the next row leaves 25 that nobody would owe.
        QTest::addRow("paid in full without a customer")
            << u"employee"_s << riverside << QJsonValue() << QJsonValue(30) << 201 << QString();
        QTest::addRow("credit without a customer") << u"employee"_s << riverside << QJsonValue() << QJsonValue(5) << 422
                                                   << u"A sale on credit needs a customer."_s;
        // One ten-thousandth over the total, the smallest step at four decimals, must already be
        // refused.
        QTest::addRow("paid over the total") << u"manager"_s << central << QJsonValue(u"own"_s) << QJsonValue(30.0001)
                                             << 422 << u"Paid must not be more than the sale's total."_s;
        // A negative value is wrong whatever the sale and gives 400, while too much paid is wrong
        // only against the total of 30 and gives 422.
        QTest::addRow("paid below 0") << u"manager"_s << central << QJsonValue(u"own"_s) << QJsonValue(-1) << 400
                                      << u"Paid must not be negative."_s;
        // Answered with the same status and text as a deleted customer, so the reply does not tell
        // that the id exists elsewhere.
        QTest::addRow("another organisation's customer")
            << u"head"_s << central << QJsonValue(u"other"_s) << QJsonValue(0) << 404 << u"Customer not found."_s;
        QTest::addRow("a deleted customer")
            << u"head"_s << central << QJsonValue(u"deleted"_s) << QJsonValue(0) << 404 << u"Customer not found."_s;
        // The customer and the amount are valid here, so only the shop can be the reason for the
        // refusal.
        QTest::addRow("a shop the employee does not work in")
            << u"employee"_s << central << QJsonValue(u"own"_s) << QJsonValue(0) << 403
            << u"You do not work in 'Central Shop'."_s;
    }

    void theRulesOfASaleOnCredit()
    {
        QFETCH(QString, who);
        QFETCH(int, store);
        QFETCH(QJsonValue, customer);
        QFETCH(QJsonValue, paid);
        QFETCH(int, status);
        QFETCH(QString, output);
        // Any word other than head or manager falls through to the employee, so a misspelt role in
        // a row would run as the employee without a warning.
        const QString token = who == u"head"_s ? m_head : who == u"manager"_s ? m_manager : m_employee;
        // Starts as JSON null and stays so for rows without a customer, which then send
        // customer_id as an explicit null.
        QJsonValue customerId;
        if (customer == u"own"_s)
            customerId = newCustomer();
        else if (customer == u"other"_s)
            customerId = m_otherCustomer;
        else if (customer == u"deleted"_s) {
            // The customer is created and then deleted, so the id is one that really existed and
            // not just an unused number.
            const int id = newCustomer();
            api().call("DELETE", u"/customers/%1"_s.arg(id), {}, m_head);
            customerId = id;
        }
        // Posts the sale directly because sellOnCredit() takes an int and a double, and could not
        // send the null customer that some rows need.
        const auto sold = api().call("POST", u"/sales"_s,
                                     {{u"item_id"_s, stockedItem()},
                                      {u"store_id"_s, store},
                                      {u"quantity"_s, 3},
                                      {u"price"_s, 10},
                                      {u"date"_s, today()},
                                      {u"customer_id"_s, customerId},
                                      {u"paid"_s, paid}},
                                     token);
        QCOMPARE(sold.status, status);
        // An empty text in a row means that the message is not checked, not that it has to be
        // empty.
        if (!output.isEmpty())
            QCOMPARE(sold.output, output);
    }

    // Each row pays towards a fresh debt of 20. Refused rows expect 20 in the last column, since a
    // refusal must leave the debt untouched.
    void theRulesOfAPayment_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QJsonObject>("body");
        // When true, the payment goes to the second organisation's customer, while owedAfter still
        // speaks of the row's own customer, who keeps owing 20.
        QTest::addColumn<bool>("othersCustomer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<double>("owedAfter"); // of 20

        // Shops are given by number in these rows: 1 is the one the refusal below calls 'Central
        // Shop', and 2 is one the employee works in.
        QTest::addRow("employee in their shop") << u"employee"_s << QJsonObject{{u"amount"_s, 5}, {u"store_id"_s, 2}}
                                                << false << 201 << u"Payment of 5 BR from Payer recorded."_s << 15.0;
        // A head may leave out the store; an employee who does so is refused with 400 in a later
        // row.
        QTest::addRow("all that is owed")
            << u"head"_s << QJsonObject{{u"amount"_s, 20}} << false << 201 << QString() << 0.0;
        // 19.99995 becomes 20 at four decimals and clears the debt. Without the rounding, 0.00005
        // would stay owed, and the message would not say 20.
        QTest::addRow("rounded to four decimals")
            << u"manager"_s << QJsonObject{{u"amount"_s, 19.99995}, {u"store_id"_s, 1}} << false << 201
            << u"Payment of 20 BR from Payer recorded."_s << 0.0;
        // Over by the smallest step: the payment is refused as a whole and not cut down to the 20
        // that is owed.
        QTest::addRow("more than is owed") << u"head"_s << QJsonObject{{u"amount"_s, 20.0001}} << false << 422
                                           << u"The payment is more than Payer owes (20 BR)."_s << 20.0;
        QTest::addRow("nothing") << u"head"_s << QJsonObject{{u"amount"_s, 0}} << false << 400
                                 << u"Amount must be greater than 0."_s << 20.0;
        QTest::addRow("an employee names no store")
            << u"employee"_s << QJsonObject{{u"amount"_s, 5}} << false << 400 << u"Choose a store."_s << 20.0;
        QTest::addRow("an employee elsewhere") << u"employee"_s << QJsonObject{{u"amount"_s, 5}, {u"store_id"_s, 1}}
                                               << false << 403 << u"You do not work in 'Central Shop'."_s << 20.0;
        QTest::addRow("dated tomorrow") << u"head"_s << QJsonObject{{u"amount"_s, 5}, {u"date"_s, dayFromToday(1)}}
                                        << false << 422 << u"A payment cannot be dated after today."_s << 20.0;
        // The sale is dated today, so this payment is dated before the debt it pays, and it still
        // brings 20 down to 15.
        QTest::addRow("dated yesterday") << u"head"_s << QJsonObject{{u"amount"_s, 5}, {u"date"_s, dayFromToday(-1)}}
                                         << false << 201 << QString() << 15.0;
        QTest::addRow("another organisation's customer")
            << u"head"_s << QJsonObject{{u"amount"_s, 5}} << true << 404 << u"Customer not found."_s << 20.0;
    }

    void theRulesOfAPayment()
    {
        QFETCH(QString, who);
        QFETCH(QJsonObject, body);
        QFETCH(bool, othersCustomer);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(double, owedAfter);
        const QString token = who == u"head"_s ? m_head : who == u"manager"_s ? m_manager : m_employee;
        // The name is fixed because the expected messages contain it. Every row makes another
        // customer called this, so no debt carries over between rows.
        const int customer = newCustomer(u"Payer"_s);
        // 2 × 10 with nothing paid gives the 20 that the rows count from. The head sells, so the
        // setup works the same for whichever role then pays.
        QCOMPARE(sellOnCredit(customer, 2, 0, central, m_head).status, 201);
        const auto paid = pay(othersCustomer ? m_otherCustomer : customer, body, token);
        QCOMPARE(paid.status, status);
        if (!output.isEmpty())
            QCOMPARE(paid.output, output);
        QCOMPARE(balance(customer), owedAfter);
    }

    // Each row tries to delete a payment of 15 made against a debt of 20.
    void deletingAndRestoringAPayment_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QJsonValue>("reason");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        // A good reason is given, so the refusal can come only from the role.
        QTest::addRow("an employee may not")
            << u"employee"_s << QJsonValue(u"mistake"_s) << 403 << u"Only a head or a manager can delete payments."_s;
        QTest::addRow("a manager gives a reason")
            << u"manager"_s << QJsonValue(u"mistake"_s) << 200 << u"Payment deleted."_s;
        // A reason made only of spaces counts as none. A manager must give one, while the head in
        // the next row may send null.
        QTest::addRow("a manager without a reason")
            << u"manager"_s << QJsonValue(u"  "_s) << 400 << u"Give a reason for deleting this payment."_s;
        QTest::addRow("a head without a reason") << u"head"_s << QJsonValue() << 200 << u"Payment deleted."_s;
        // This caller is a head, so the role would allow the deletion. The 404 comes from the
        // payment belonging to another organisation.
        QTest::addRow("another organisation's head")
            << u"other"_s << QJsonValue(u"mistake"_s) << 404 << u"Payment not found."_s;
    }

    void deletingAndRestoringAPayment()
    {
        QFETCH(QString, who);
        QFETCH(QJsonValue, reason);
        QFETCH(int, status);
        QFETCH(QString, output);
        const QString token = who == u"head"_s      ? m_head
                              : who == u"manager"_s ? m_manager
                              : who == u"other"_s   ? m_otherHead
                                                    : m_employee;
        const int customer = newCustomer();
        QCOMPARE(sellOnCredit(customer, 2, 0, central, m_head).status, 201);
        const int payment = pay(customer, {{u"amount"_s, 15}}, m_head).data.toObject().value(u"id"_s).toInt();
        QCOMPARE(balance(customer), 5.0);
        const auto deleted = api().call("PATCH", u"/payments/%1"_s.arg(payment), {{u"reason"_s, reason}}, token);
        QCOMPARE(deleted.status, status);
        QCOMPARE(deleted.output, output);
        // For the refused rows the payment must still count, 20 − 15 = 5, and the test ends there,
        // because everything below needs a deleted payment.
        if (status != 200) {
            QCOMPARE(balance(customer), 5.0);
            return;
        }
        QCOMPARE(deleted.data.toObject().value(u"isDeleted"_s).toBool(), true);
        QCOMPARE(balance(customer), 20.0);
        // A valid reason is sent the second time as well, so the 409 comes from the payment being
        // deleted already.
        QCOMPARE(api().call("PATCH", u"/payments/%1"_s.arg(payment), {{u"reason"_s, u"again"_s}}, token).status, 409);
        // Listed still, so it can be restored.
        const QJsonArray entries = ledger(customer).value(u"entries"_s).toArray();
        // The payment is the newest entry, so it is at index 0 even when deleted. It no longer
        // moves the running balance, hence 20 after it and not 5.
        QCOMPARE(entries[0].toObject().value(u"isDeleted"_s).toBool(), true);
        QCOMPARE(entries[0].toObject().value(u"balance_after"_s).toDouble(), 20.0);

        // Tried while the payment is deleted, so its state would allow a restore and only the
        // employee's role stands in the way.
        QCOMPARE(api().call("PATCH", u"/payments/%1/undelete"_s.arg(payment), {}, m_employee).status, 403);
        // Paid meanwhile another way: restoring it would pay more than is owed.
        QCOMPARE(pay(customer, {{u"amount"_s, 10}}, m_head).status, 201);
        // 10 of the 20 has been paid since, so only 10 is owed, less than the 15 that the deleted
        // payment would bring back.
        const auto tooMuch = api().call("PATCH", u"/payments/%1/undelete"_s.arg(payment), {}, token);
        QCOMPARE(tooMuch.status, 422);
        // The customer was given a numbered name by newCustomer(), so the name is read back from
        // the ledger to build the expected text.
        QCOMPARE(tooMuch.output, u"The payment is more than %1 owes (10 BR)."_s.arg(
                                     ledger(customer).value(u"customer"_s).toObject().value(u"name"_s).toString()));
        // Sells 1 at 10 with 5 paid, which raises the debt from 10 to 15, exactly the deleted
        // payment. The restore below therefore succeeds and leaves 0.
        QCOMPARE(api()
                     .call("POST", u"/sales"_s,
                           {{u"item_id"_s, stockedItem()},
                            {u"store_id"_s, central},
                            {u"quantity"_s, 1},
                            {u"price"_s, 10},
                            {u"date"_s, today()},
                            {u"customer_id"_s, customer},
                            {u"paid"_s, 5}},
                           m_head)
                     .status,
                 201);
        const auto restored = api().call("PATCH", u"/payments/%1/undelete"_s.arg(payment), {}, token);
        QCOMPARE(restored.status, 200);
        QCOMPARE(restored.output, u"Payment restored."_s);
        QCOMPARE(balance(customer), 0.0);
        QCOMPARE(api().call("PATCH", u"/payments/%1/undelete"_s.arg(payment), {}, token).status, 409);
    }

    // 2 × 10 less 5 paid gives a debt of 15, which must go when the sale is deleted and return in
    // full when it is restored.
    void deletingASaleOnCreditTakesItsBalance()
    {
        const int customer = newCustomer();
        const int sale = sellOnCredit(customer, 2, 5, riverside, m_employee).data.toObject().value(u"id"_s).toInt();
        QCOMPARE(balance(customer), 15.0);
        // Done by the employee who made the sale, in their own shop: unlike a payment, such a sale
        // may be deleted and restored without a manager.
        const auto deleted = api().call("PATCH", u"/sales/%1"_s.arg(sale), {{u"reason"_s, u"Returned"_s}}, m_employee);
        QCOMPARE(deleted.status, 200);
        QCOMPARE(deleted.data.toObject().value(u"balance"_s).toDouble(), 0.0);
        QCOMPARE(balance(customer), 0.0);
        const auto debts = api().call("GET", u"/credit"_s, {}, m_head).data.toArray();
        // A customer who no longer owes leaves the list altogether and is not kept there with a
        // balance of 0.
        QVERIFY(std::none_of(debts.begin(), debts.end(), [&](const QJsonValue &d) {
            return d.toObject().value(u"customer"_s).toObject().value(u"id"_s).toInt() == customer;
        }));
        QCOMPARE(api().call("PATCH", u"/sales/%1/undelete"_s.arg(sale), {}, m_employee).status, 200);
        QCOMPARE(balance(customer), 15.0);
    }

    void aCustomerWhoOwesIsNotDeleted()
    {
        const int customer = newCustomer();
        const int sale = sellOnCredit(customer, 3, 10, central, m_head).data.toObject().value(u"id"_s).toInt();
        // 3 × 10 less 10 paid leaves 20 owed, and while that stands even a head cannot delete the
        // customer. Once the sale is deleted, the same request succeeds.
        const auto refused = api().call("DELETE", u"/customers/%1"_s.arg(customer), {}, m_head);
        QCOMPARE(refused.status, 409);
        QVERIFY2(refused.output.contains(u"still owes 20 BR"_s), qPrintable(refused.output));
        QCOMPARE(balance(customer), 20.0);
        QCOMPARE(api().call("PATCH", u"/sales/%1"_s.arg(sale), {{u"reason"_s, u"Returned"_s}}, m_head).status, 200);
        QCOMPARE(api().call("DELETE", u"/customers/%1"_s.arg(customer), {}, m_head).status, 200);
    }

    void queuedSalesOnCreditAreRecordedOnce()
    {
        const int customer = newCustomer();
        const int gone = newCustomer();
        const int item = stockedItem();
        // Queued sales carry the minute as well as the day, in the same UTC+3 time as
        // dayFromToday(), unlike the plain dates of single sales.
        const QString date = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).toString(u"yyyy-MM-dd-HH-mm"_s);
        // The id is chosen by the sender. When the same sale is sent again, it is by this id that
        // it is found to be recorded already.
        const auto record = [&](qint64 id, const QJsonValue &who, const QJsonValue &paid) {
            return QJsonObject{{u"id"_s, id},    {u"item_id"_s, item}, {u"store_id"_s, riverside}, {u"quantity"_s, 2},
                               {u"price"_s, 10}, {u"date"_s, date},    {u"customer_id"_s, who},    {u"paid"_s, paid}};
        };
        // Queued while the customer still existed, sent after their deletion.
        api().call("DELETE", u"/customers/%1"_s.arg(gone), {}, m_head);
        // The first sale leaves 20 − 5 = 15 and the second 20, together the 35 expected below. The
        // third names the deleted customer and the fourth pays a negative amount, so each is
        // refused for a reason of its own.
        const QJsonArray batch{record(8001, customer, 5), record(8002, customer, 0), record(8003, gone, 0),
                               record(8004, QJsonValue(), -1)};
        const auto sent = api().call("POST", u"/sales/bulk"_s, {{u"data"_s, batch}}, m_employee);
        // The request succeeds although half of the batch is refused, because each sale is decided
        // separately. The sender has to read the rejected list and cannot go by the status.
        QCOMPARE(sent.status, 200);
        QCOMPARE(sent.output, u"2 sales recorded, 2 rejected."_s);
        const QJsonArray rejected = sent.data.toArray();
        QCOMPARE(rejected.size(), 2);
        QCOMPARE(rejected[0].toObject().value(u"reason"_s).toString(), u"Customer not found."_s);
        // A rejected sale comes back exactly as it was sent, so the sender can match it to the
        // queue. The rejections keep the order of the batch.
        QCOMPARE(rejected[0].toObject().value(u"sale"_s).toObject(), batch[2].toObject());
        QCOMPARE(rejected[1].toObject().value(u"reason"_s).toString(), u"Paid must not be negative."_s);
        QCOMPARE(balance(customer), 35.0);

        // Sends again the two sales that were accepted, as a till would after losing the first
        // answer. Neither the debt nor the number of ledger entries may grow.
        const auto again =
            api().call("POST", u"/sales/bulk"_s, {{u"data"_s, QJsonArray{batch[0], batch[1]}}}, m_employee);
        QCOMPARE(again.output, u"0 sales recorded (2 already recorded)."_s);
        QCOMPARE(balance(customer), 35.0);
        QCOMPARE(ledger(customer).value(u"entries"_s).toArray().size(), 2);
    }

    void anotherOrganisationsIdsAreMissing()
    {
        for (const QString &path : {u"/customers/%1/ledger"_s.arg(m_otherCustomer)}) {
            const auto answer = api().call("GET", path, {}, m_head);
            QCOMPARE(answer.status, 404);
            QCOMPARE(answer.output, u"Customer not found."_s);
        }
        // Their list of debts and their day of payments hold nothing of ours.
        const int customer = newCustomer();
        // Gives the demo organisation a debt and a payment of today, so that the empty lists
        // checked below mean something.
        QCOMPARE(sellOnCredit(customer, 1, 0, central, m_head).status, 201);
        const int payment = pay(customer, {{u"amount"_s, 1}}, m_head).data.toObject().value(u"id"_s).toInt();
        // This expects a completely empty list, which holds as long as no test gives the second
        // organisation a debt or a payment of its own.
        QCOMPARE(api().call("GET", u"/credit"_s, {}, m_otherHead).data.toArray(), QJsonArray());
        QCOMPARE(api().call("GET", u"/payments?date="_s + today(), {}, m_otherHead).data.toArray(), QJsonArray());
        // The payment is not deleted, so its own organisation's head would get 409 here; 404 shows
        // that the organisation is checked before the state.
        QCOMPARE(api().call("PATCH", u"/payments/%1/undelete"_s.arg(payment), {}, m_otherHead).status, 404);
    }

    void anEmployeeSeesThePaymentsOfTheirStores()
    {
        const int customer = newCustomer();
        QCOMPARE(sellOnCredit(customer, 3, 0, central, m_head).status, 201);
        // Four payments of 1 towards a debt of 30, which differ in shop and in who took them:
        // central, riverside by the head, riverside by the employee, and one without a shop.
        const auto atCentral = pay(customer, {{u"amount"_s, 1}, {u"store_id"_s, central}}, m_manager);
        const auto atRiverside = pay(customer, {{u"amount"_s, 1}, {u"store_id"_s, riverside}}, m_head);
        const auto byThem = pay(customer, {{u"amount"_s, 1}, {u"store_id"_s, riverside}}, m_employee);
        const auto nowhere = pay(customer, {{u"amount"_s, 1}}, m_head);
        // The ids of today's payments that the holder of `token` may see. Payments of other tests
        // are among them, so the checks ask about single ids.
        const auto ids = [&](const QString &token) {
            QSet<int> seen;
            for (const QJsonValue &p : api().call("GET", u"/payments?date="_s + today(), {}, token).data.toArray())
                seen.insert(p.toObject().value(u"id"_s).toInt());
            return seen;
        };
        const auto idOf = [](const ApiProbe::Answer &answer) { return answer.data.toObject().value(u"id"_s).toInt(); };
        const QSet<int> employee = ids(m_employee);
        QVERIFY(!employee.contains(idOf(atCentral)));
        // Taken by the head but in riverside, so what the employee sees depends on the shop and
        // not on who took the payment.
        QVERIFY(employee.contains(idOf(atRiverside)));
        QVERIFY(employee.contains(idOf(byThem)));
        // A payment without a shop belongs to none of the employee's shops and stays hidden from
        // them, while the manager sees all four.
        QVERIFY(!employee.contains(idOf(nowhere)));
        const QSet<int> manager = ids(m_manager);
        for (const auto &answer : {atCentral, atRiverside, byThem, nowhere})
            QVERIFY(manager.contains(idOf(answer)));
        // Sent as a head, so the 400 is about the form of the date: the day has to be written year
        // first.
        QCOMPARE(api().call("GET", u"/payments?date=03-01-2024"_s, {}, m_head).status, 400);
    }
};

QTEST_GUILESS_MAIN(TestCreditApi)
#include "tst_creditapi.moc"
