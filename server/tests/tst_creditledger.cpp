// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/database.h"
#include "server/db/migrations.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/caller.h"
#include "server/domain/creditledger.h"
#include "server/domain/creditmath.h"
#include "server/domain/refusal.h"
#include "server/domain/saleledger.h"
#include "server/domain/salemath.h"
#include "tests/support/serverlauncher.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

using namespace Qt::StringLiterals;

using Kind = SaleLedger::BatchFate::Kind;

namespace {
// These ids are given to the rows that CreditShop() inserts. The shop and the bread also appear
// there as a literal 1 in the SQL, so a change made here alone would point the tests at rows that
// do not exist.
constexpr qint64 shop = 1;
constexpr qint64 bread = 1;
constexpr qint64 abebe = 1;
constexpr qint64 almaz = 2;
constexpr qint64 gone = 3;      // deleted
constexpr qint64 elsewhere = 4; // another organisation's

// Any value other than "postgres", or none at all, means SQLite.
bool onPostgres()
{
    return qEnvironmentVariable("OVRA_TEST_BACKEND") == u"postgres"_s;
}

/// A shop with plenty of bread at 10 a loaf, an employee who works there, and
/// customers: two of the organisation, a deleted one and another organisation's.
class CreditShop
{
public:
    // Makes an empty database, applies the migrations and inserts the rows in the order in which
    // they refer to one another: organisations, shop, staff, goods, customers. The clock and the
    // two callers used here are set by their member initialisers before this body runs, although
    // they are declared further down.
    CreditShop()
    {
        Database::Target target;
        if (onPostgres()) {
            const QUrl url(qEnvironmentVariable("OVRA_TEST_PG_URL"));
            // Each CreditShop has a database of its own, so tests and rows cannot see each other's
            // sales. The name is kept in a member because the destructor has to drop the database
            // again.
            m_pgName = ServerLauncher::scratchDatabaseName(u"ovra_credit_"_s);
            if (!ServerLauncher::onMaintenance(u"CREATE DATABASE "_s + m_pgName))
                qFatal("cannot create a PostgreSQL database");
            target.dialect = Database::Dialect::postgres;
            target.host = url.host();
            // 5432 is used when the address names no port.
            target.port = url.port(5432);
            target.user = url.userName();
            target.name = m_pgName;
        } else {
            target.sqlitePath = m_dir.filePath(u"credit.sqlite"_s);
        }
        database = std::make_unique<Database>(target);
        Migrations::apply(*database);
        // One moment is used for all the rows, so they agree on when they were created.
        const QVariant at = Sql::timeValue(clock.nowUtc());
        const QSqlDatabase db = database->connection();
        // Binds the values in the order of the question marks, so each list below must follow the
        // order of its statement.
        const auto exec = [&db](const QString &statement, const QVariantList &values) {
            Sql sql(db, statement);
            for (const QVariant &value : values)
                sql.bind(value);
            sql.exec();
        };
        // The second organisation is there only to own the customer `elsewhere`.
        for (const qint64 org : {1, 2})
            exec(u"INSERT INTO org (id, name, created_at) VALUES (?, 'Org', ?)"_s, {org, at});
        exec(
            u"INSERT INTO store (id, org_id, name, name_key, type, created_at) VALUES (1, 1, 'Shop', 'shop', 'Shop', ?)"_s,
            {at});
        // The ids come from the two callers, so the staff in the database match those passed to
        // the ledgers. Nobody logs in here; the tests hand a Caller over directly.
        for (const auto &[id, role] : {std::pair{head.adminId, u"Head"_s}, std::pair{employee.adminId, u"Employee"_s}})
            exec(u"INSERT INTO admin (id, org_id, first_name, last_name, email, role, password_hash, created_at, "
                 "updated_at) VALUES (?, 1, 'A', ?, ?, ?, 'x', ?, ?)"_s,
                 {id, role, role + u"@shop.example"_s, role, at, at});
        // Ties admin 2, the employee, to the shop, in step with the list of shops in the
        // `employee` caller.
        exec(u"INSERT INTO admin_store (admin_id, store_id, created_at) VALUES (2, 1, ?)"_s, {at});
        exec(
            u"INSERT INTO item (id, org_id, name, name_key, created_at, updated_at) VALUES (1, 1, 'Bread', 'bread', ?, ?)"_s,
            {at, at});
        // A million loaves outlast the heaviest test, amountsNeverDrift(), whose 1000 steps sell
        // at most 3 each.
        exec(u"INSERT INTO inventory (org_id, store_id, item_id, quantity, price, created_at, updated_at) "
             "VALUES (1, 1, 1, 1000000, 2, ?, ?)"_s,
             {at, at});
        // A customer with is_active false is what these tests call deleted. The customers name
        // admin 1 as the one who registered them, so the staff must be inserted first.
        for (const auto &[id, org, name, active] :
             {std::tuple{abebe, 1, u"Abebe"_s, true}, std::tuple{almaz, 1, u"Almaz"_s, true},
              std::tuple{gone, 1, u"Gone"_s, false}, std::tuple{elsewhere, 2, u"Other"_s, true}})
            exec(u"INSERT INTO customer (id, org_id, name, phonenumber, registered_by_id, is_active, created_at, "
                 "updated_at) VALUES (?, ?, ?, '0911000000', 1, ?, ?, ?)"_s,
                 {id, org, name, active, at, at});
    }

    ~CreditShop()
    {
        // The database is released first. m_dir is declared after it and so destroyed before it,
        // which would remove the SQLite file while the database object still exists.
        database.reset();
        // The name is empty for SQLite, where the temporary directory removes the file. FORCE ends
        // connections that are still open, which would otherwise make PostgreSQL refuse the drop.
        if (!m_pgName.isEmpty())
            ServerLauncher::onMaintenance(u"DROP DATABASE IF EXISTS "_s + m_pgName + u" WITH (FORCE)"_s);
    }

    /// A queued sale of `quantity` loaves at 10, `daysAgo` days back, in whole minutes.
    static SaleLedger::BatchInput sale(qint64 ref, double quantity, std::optional<qint64> customer,
                                       std::optional<double> paid, int daysAgo = 0)
    {
        SaleLedger::BatchInput input;
        input.storeId = shop;
        input.itemId = bread;
        input.sale.quantity = quantity;
        input.sale.unitPrice = 10;
        // Goes back a minute before cutting off the seconds, so the date is at least a minute old:
        // 12:30:45 gives 12:29:00. `daysAgo` then sets the order in which payments reach the
        // sales.
        const QDateTime now = BusinessClock().nowUtc().addSecs(-60);
        input.sale.date = now.addDays(-daysAgo).addSecs(-now.time().second()).addMSecs(-now.time().msec());
        // The reference is what marks a sale sent twice as a copy, and what saleId() searches by,
        // so it must differ between the sales of a test.
        input.sale.clientRef = ref;
        input.sale.customerId = customer;
        // An empty `paid` is not the same as 0: without it the sale leaves no debt, while 0 puts
        // the whole total on credit.
        input.sale.paid = paid;
        return input;
    }

    // Records as the employee. The fates come back in the order of the batch, and the tests rely
    // on that when they read first[3] for the fourth sale.
    std::vector<SaleLedger::BatchFate> send(const std::vector<SaleLedger::BatchInput> &batch)
    {
        return SaleLedger::recordBatch(*database, employee, batch, clock);
    }

    /// The customer's balance as the ledger computes it.
    double balance(qint64 customer)
    {
        // The ledger counts in whole ten-thousandths, and amount() turns them into money: 175000
        // becomes 17.5.
        return CreditMath::amount(CreditLedger(database->connection(), database->dialect()).balance(customer));
    }

    /// The kept balances of the customer's credit sales, oldest first.
    QList<double> saleBalances(qint64 customer)
    {
        // The filter on `paid` drops sales that gave no credit, so a sale paid in full does not
        // appear as a 0. Deleted credit sales do stay in the list, with a balance of 0. The id
        // settles the order of sales with the same date.
        Sql query(database->connection(),
                  u"SELECT balance FROM sale WHERE customer_id = ? AND paid IS NOT NULL ORDER BY date, id"_s);
        query.bind(customer).exec();
        QList<double> balances;
        while (query.next())
            balances << query.real(0);
        return balances;
    }

    /// Pays as the employee, in the shop, now; the refusal's text, or empty.
    QString pay(qint64 customer, double amount)
    {
        // Looks up the customer and records the payment inside one transaction. A refusal from
        // either call comes back as text, so a test can compare it directly, and an empty string
        // means that the payment was recorded.
        return refusalOf([&](Transaction &transaction) {
            CreditLedger credit(transaction.db(), transaction.database().dialect());
            const CreditLedger::Customer found = credit.requireCustomer(1, customer, true);
            credit.recordPayment({1, employee.adminId, employee.fullName()}, found,
                                 {amount, std::nullopt, shop, clock.nowUtc()}, clock.nowUtc());
        });
    }

    // The result of findPayment() is used without a check, so `id` must be a payment of
    // organisation 1. A deleted one is still found, which is how a second deletion gets its
    // refusal.
    QString deletePayment(qint64 id)
    {
        return refusalOf([&](Transaction &transaction) {
            CreditLedger credit(transaction.db(), transaction.database().dialect());
            credit.removePayment(*credit.findPayment(1, id), u"Counted twice"_s);
        });
    }

    QString restorePayment(qint64 id)
    {
        return refusalOf([&](Transaction &transaction) {
            CreditLedger credit(transaction.db(), transaction.database().dialect());
            credit.restorePayment(*credit.findPayment(1, id));
        });
    }

    // Has no refusalOf() around it, unlike the payments: a refusal would leave here as an
    // exception and fail the test. The tests only delete sales that are there to delete.
    void deleteSale(qint64 id)
    {
        Transaction::run(*database, [&](Transaction &transaction) {
            SaleLedger sales(transaction.db(), transaction.database().dialect());
            sales.remove(*sales.find(1, id), u"Returned"_s, head.adminId, clock.nowUtc());
        });
    }

    // Needs the id of a sale that find() still returns after its deletion; as with deleteSale(), a
    // refusal would escape as an exception.
    void restoreSale(qint64 id)
    {
        Transaction::run(*database, [&](Transaction &transaction) {
            SaleLedger sales(transaction.db(), transaction.database().dialect());
            sales.restore(*sales.find(1, id), clock.nowUtc());
        });
    }

    CreditLedger::Ledger ledger(qint64 customer)
    {
        return CreditLedger(database->connection(), database->dialect()).ledger(customer);
    }

    /// The sale sent with `ref`.
    qint64 saleId(qint64 ref)
    {
        // Gives 0 when no sale was recorded under this reference.
        Sql query(database->connection(), u"SELECT id FROM sale WHERE client_ref = ?"_s);
        query.bind(ref).exec();
        return query.next() ? query.id(0) : 0;
    }

    /// The latest payment.
    qint64 paymentId()
    {
        // Takes the highest id, so call it only after a payment has been recorded: MAX over an
        // empty table is null.
        Sql query(database->connection(), u"SELECT MAX(id) FROM payment"_s);
        query.exec().next();
        return query.id(0);
    }

    qint64 count(const QString &table)
    {
        // A table name cannot be bound as a value, so it is joined into the statement; pass only
        // fixed names.
        Sql query(database->connection(), u"SELECT COUNT(*) FROM "_s + table);
        query.exec().next();
        return query.id(0);
    }

    BusinessClock clock;
    std::unique_ptr<Database> database;
    // The ids 1 and 2 must match the staff rows inserted by the constructor. The head's list of
    // shops is empty, while the employee's holds the one shop.
    Caller head{1, 1, 0, AdminRole::head, u"Hana"_s, u"Head"_s, {}};
    Caller employee{2, 1, 0, AdminRole::employee, u"Emil"_s, u"Clerk"_s, {shop}};

private:
    // Runs `work` in a transaction and turns an ApiError into its text. Other exceptions pass
    // through, and racingPaymentsNeverPayMoreThanIsOwed() counts on that to tell a refusal from a
    // failure.
    template<typename Work> QString refusalOf(Work &&work)
    {
        try {
            Transaction::run(*database, work);
        } catch (const ApiError &error) {
            return error.output();
        }
        return {};
    }

    QTemporaryDir m_dir;
    // Empty unless a PostgreSQL database was created; the destructor decides by it whether there
    // is one to drop.
    QString m_pgName;
};
} // namespace

// The test data columns of termsOfAQueuedSale_data() travel as metatypes, hence these two lines.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)

/// Customers' credit over a real database: the terms of a sale on credit, the
/// allocation of payments to the oldest sales, deletions and restores, and
/// sums that stay exact.
class TestCreditLedger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. It has to skip here, because the CreditShop built
    // inside a test would stop the whole program with qFatal() if it could not create its
    // database.
    void init()
    {
        if (onPostgres() && qEnvironmentVariableIsEmpty("OVRA_TEST_PG_URL"))
            QSKIP("OVRA_TEST_PG_URL is not set");
    }

    // Each row sends a sale of 3 loaves at 10, so the total is 30 and `owed` is 30 less what was
    // paid, or 0 for a refused sale.
    void termsOfAQueuedSale_data()
    {
        QTest::addColumn<std::optional<qint64>>("customer");
        QTest::addColumn<std::optional<double>>("paid");
        QTest::addColumn<QString>("reason"); // empty: recorded
        QTest::addColumn<double>("owed");    // Abebe's balance after it

        // A typed empty value, since the stream into a row needs exactly the type of the column
        // and std::nullopt alone is a different type.
        const std::optional<qint64> none;
        QTest::addRow("part paid") << std::optional(abebe) << std::optional(12.5) << QString() << 17.5;
        QTest::addRow("nothing paid") << std::optional(abebe) << std::optional(0.0) << QString() << 30.0;
        QTest::addRow("paid in full, naming the customer")
            << std::optional(abebe) << std::optional(30.0) << QString() << 0.0;
        QTest::addRow("paid in full, no customer") << none << std::optional(30.0) << QString() << 0.0;
        // With no word on what was paid, the sale is recorded as an ordinary one and Abebe owes
        // nothing, although he is named.
        QTest::addRow("paid absent") << std::optional(abebe) << std::optional<double>() << QString() << 0.0;
        QTest::addRow("paid over the total") << std::optional(abebe) << std::optional(30.0001)
                                             << u"Paid must not be more than the sale's total."_s << 0.0;
        QTest::addRow("credit without a customer")
            << none << std::optional(10.0) << u"A sale on credit needs a customer."_s << 0.0;
        // A queued sale can arrive after its customer was deleted. The answer is the same as for
        // another organisation's customer and for the unknown id 99.
        QTest::addRow("the customer was deleted meanwhile")
            << std::optional(gone) << std::optional(0.0) << u"Customer not found."_s << 0.0;
        QTest::addRow("another organisation's customer")
            << std::optional(elsewhere) << std::optional(0.0) << u"Customer not found."_s << 0.0;
        QTest::addRow("no such customer")
            << std::optional<qint64>(99) << std::optional(0.0) << u"Customer not found."_s << 0.0;
    }

    void termsOfAQueuedSale()
    {
        QFETCH(std::optional<qint64>, customer);
        QFETCH(std::optional<double>, paid);
        QFETCH(QString, reason);
        QFETCH(double, owed);
        CreditShop front;
        const auto fates = front.send({CreditShop::sale(1, 3, customer, paid)});
        QCOMPARE(fates[0].kind, reason.isEmpty() ? Kind::recorded : Kind::refused);
        QCOMPARE(fates[0].reason, reason);
        // A refused sale must leave no row behind, not even one without a customer.
        QCOMPARE(front.count(u"sale"_s), reason.isEmpty() ? 1 : 0);
        QCOMPARE(front.balance(abebe), owed);
        // With nothing owed the expected list is empty and not {0}, because such a sale gave no
        // credit or was not recorded at all.
        QCOMPARE(front.saleBalances(abebe), owed > 0 ? QList<double>{owed} : QList<double>{});
    }

    void aCreditBatchSentTwiceRecordsNothingTwice()
    {
        CreditShop front;
        // Abebe's sales leave 20 − 5 = 15 and 10, together 25, and Almaz's leaves 40 − 0.25 =
        // 39.75. The fourth names the deleted customer and is refused.
        const std::vector<SaleLedger::BatchInput> batch{
            CreditShop::sale(1, 2, abebe, 5, 3), CreditShop::sale(2, 1, abebe, 0, 1),
            CreditShop::sale(3, 4, almaz, 0.25), CreditShop::sale(4, 1, gone, 0)};
        const auto first = front.send(batch);
        QCOMPARE(first[3].reason, u"Customer not found."_s);
        const auto again = front.send(batch);
        for (size_t n = 0; n < 3; ++n)
            QCOMPARE(again[n].kind, Kind::copy);
        // Nothing was kept of the refused sale, so the second time it is judged anew and refused
        // again, and is not taken for a copy.
        QCOMPARE(again[3].kind, Kind::refused);
        QCOMPARE(front.count(u"sale"_s), 3);
        QCOMPARE(front.balance(abebe), 25.0);
        QCOMPARE(front.saleBalances(abebe), (QList<double>{15, 10}));
        QCOMPARE(front.balance(almaz), 39.75);
    }

    void paymentsPayTheOldestSalesFirst()
    {
        CreditShop front;
        // Sent newest first: the allocation follows the sales' dates, not their order.
        front.send({CreditShop::sale(1, 2, abebe, 0, 1), CreditShop::sale(2, 2, abebe, 0, 5),
                    CreditShop::sale(3, 2, abebe, 0, 3), CreditShop::sale(4, 2, almaz, 0, 9)});
        // The sale of five days ago takes 20 of the 30 and the one of three days ago the other 10,
        // which leaves yesterday's whole.
        QCOMPARE(front.pay(abebe, 30), QString());
        QCOMPARE(front.saleBalances(abebe), (QList<double>{0, 10, 20}));
        // 10 clears the middle sale, and the remaining 0.5 goes to the newest: 20 − 0.5 = 19.5.
        QCOMPARE(front.pay(abebe, 10.5), QString());
        QCOMPARE(front.saleBalances(abebe), (QList<double>{0, 0, 19.5}));
        QCOMPARE(front.balance(abebe), 19.5);
        // Another customer's sales are theirs alone.
        QCOMPARE(front.saleBalances(almaz), QList<double>{20});
    }

    // The amounts are set against a debt of 25.5, from a sale of 30 with 4.5 paid.
    void aPaymentIsAtMostWhatIsOwed_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("reason"); // empty: recorded
        QTest::addRow("all of it") << 25.5 << QString();
        QTest::addRow("part of it") << 0.0001 << QString();
        QTest::addRow("a ten-thousandth more") << 25.5001 << u"The payment is more than Abebe owes (25.5 BR)."_s;
        QTest::addRow("far more") << 1000.0 << u"The payment is more than Abebe owes (25.5 BR)."_s;
    }

    void aPaymentIsAtMostWhatIsOwed()
    {
        QFETCH(double, amount);
        QFETCH(QString, reason);
        CreditShop front;
        front.send({CreditShop::sale(1, 3, abebe, 4.5)});
        QCOMPARE(front.pay(abebe, amount), reason);
        QCOMPARE(front.count(u"payment"_s), reason.isEmpty() ? 1 : 0);
        // The expected balance is worked out in ten-thousandths, so no binary rounding enters it:
        // 255000 − 1 = 254999, which is 25.4999.
        QCOMPARE(front.balance(abebe),
                 reason.isEmpty() ? CreditMath::amount(255000 - CreditMath::units(amount)) : 25.5);
        // Nothing owed, nothing to pay.
        QCOMPARE(front.pay(almaz, 1), u"Almaz owes nothing."_s);
    }

    void deletingAndRestoringMovesTheMoney()
    {
        CreditShop front;
        front.send({CreditShop::sale(1, 2, abebe, 0, 4), CreditShop::sale(2, 2, abebe, 0, 2)});
        // The 25 pays the older 20 in full and 5 of the newer 20, which leaves 0 and 15.
        QCOMPARE(front.pay(abebe, 25), QString());
        QCOMPARE(front.saleBalances(abebe), (QList<double>{0, 15}));
        const qint64 older = front.saleId(1);

        // The paid-for older sale goes: its money pays the newer one, and the
        // rest is held for the customer.
        front.deleteSale(older);
        // The deleted sale stays in the list with 0. Its 20 moves on: 15 clears the newer sale and
        // 5 is left over, which makes the balance 20 − 25 = −5.
        QCOMPARE(front.saleBalances(abebe), (QList<double>{0, 0}));
        QCOMPARE(front.balance(abebe), -5.0);
        // A balance below 0 counts as owing nothing, so no further payment is taken while money is
        // held.
        QCOMPARE(front.pay(abebe, 1), u"Abebe owes nothing."_s);
        // A new sale on credit takes the held money first.
        front.send({CreditShop::sale(3, 1, abebe, 0)});
        // The new sale of 10 starts with the 5 already held and so owes only 5.
        QCOMPARE(front.saleBalances(abebe), (QList<double>{0, 0, 5}));
        // Bringing back the oldest sale allocates the 25 again from the start: 20 to it, 5 to the
        // second and nothing left for the newest.
        front.restoreSale(older);
        QCOMPARE(front.saleBalances(abebe), (QList<double>{0, 15, 10}));
        QCOMPARE(front.balance(abebe), 25.0);

        // A deleted payment is owed again; restored, it pays again.
        const qint64 payment = front.paymentId();
        QCOMPARE(front.deletePayment(payment), QString());
        // Without the payment all three sales owe their full credit again, 20 + 20 + 10 = 50.
        QCOMPARE(front.saleBalances(abebe), (QList<double>{20, 20, 10}));
        QCOMPARE(front.deletePayment(payment), u"This payment is already deleted."_s);
        QCOMPARE(front.restorePayment(payment), QString());
        QCOMPARE(front.saleBalances(abebe), (QList<double>{0, 15, 10}));
        QCOMPARE(front.restorePayment(payment), u"This payment is not deleted."_s);

        // A payment is not restored over what is owed.
        QCOMPARE(front.deletePayment(payment), QString());
        // The whole 50 is now paid by another payment, so the deleted one has no debt left to go
        // to and must stay deleted.
        QCOMPARE(front.pay(abebe, 50), QString());
        QCOMPARE(front.restorePayment(payment), u"Abebe owes nothing."_s);
        QCOMPARE(front.balance(abebe), 0.0);
    }

    void racingPaymentsNeverPayMoreThanIsOwed()
    {
        CreditShop front;
        front.send({CreditShop::sale(1, 10, abebe, 0)});
        // Eight tills take 30 each from a customer who owes 100 at the same moment.
        std::atomic<int> paid = 0;
        std::atomic<int> refused = 0;
        // Counts errors that are not refusals, such as a failing database. They must be 0, or the
        // other two counts would prove nothing.
        std::atomic<int> failures = 0;
        std::vector<std::thread> tills;
        for (int t = 0; t < 8; ++t) {
            tills.emplace_back([&] {
                try {
                    // The refusal's text decides which counter goes up. An exception must not
                    // leave the thread's function, as that would end the program, so the catch
                    // below only counts it.
                    ++(front.pay(abebe, 30).isEmpty() ? paid : refused);
                } catch (const std::exception &) {
                    ++failures;
                }
            });
        }
        // The threads refer to the shop and the counters on this stack, so all of them must end
        // before anything is compared and before the test can return.
        for (std::thread &till : tills)
            till.join();
        QCOMPARE(failures.load(), 0);
        // Three payments take 90 of the 100, and the remaining 10 is too little for another 30.
        // The result is the same whichever tills come first.
        QCOMPARE(paid.load(), 3);
        QCOMPARE(refused.load(), 5);
        QCOMPARE(front.balance(abebe), 10.0);
        QCOMPARE(front.saleBalances(abebe), QList<double>{10});
    }

    void theLedgerRunsItsBalance()
    {
        CreditShop front;
        // The first sale gives 15 of credit, the second is paid in full and gives none, and the
        // third gives 10 and is deleted below.
        front.send({CreditShop::sale(1, 2, abebe, 5, 3), CreditShop::sale(2, 1, abebe, 10, 2),
                    CreditShop::sale(3, 1, abebe, 0, 1)});
        QCOMPARE(front.pay(abebe, 6), QString());
        front.deleteSale(front.saleId(3));
        const CreditLedger::Ledger ledger = front.ledger(abebe);
        // Newest first; the sale paid in full names its customer but gave no credit.
        using K = CreditLedger::Entry::Kind;
        // Kind, deleted, amount and balance after it, gathered in tuples so that one comparison
        // checks the entries, their order and their number.
        QList<std::tuple<K, bool, double, double>> entries;
        for (const auto &entry : ledger.entries)
            entries << std::tuple{entry.kind, entry.deleted, CreditMath::amount(entry.amount),
                                  CreditMath::amount(entry.balanceAfter)};
        // Read from the bottom up: the first sale brings the balance to 15, the deleted sale
        // leaves it at 15, and the payment of 6 takes it to 9.
        QCOMPARE(entries, (QList<std::tuple<K, bool, double, double>>{
                              {K::payment, false, 6, 9}, {K::sale, true, 10, 15}, {K::sale, false, 15, 15}}));
        // The ledger's own balance is in ten-thousandths, so 90000 is 9.
        QCOMPARE(ledger.balance, 90000);
    }

    void amountsNeverDrift()
    {
        CreditShop front;
        // A fixed seed, so a failure can be replayed; four-decimal amounts
        // that binary fractions cannot hold exactly.
        QRandomGenerator random(20240101);
        // Gives 1 to `most` ten-thousandths, both included: bounded() stops one short of its limit
        // and the 1 is added after. `most` has to be above 0.
        const auto fourDecimals = [&random](qint64 most) { return qint64(random.bounded(quint64(most))) + 1; };
        qint64 expected = 0;                              // ten-thousandths, kept independently of the server
        std::vector<std::pair<qint64, qint64>> liveSales; // id, credit
        qint64 ref = 0;
        // About six steps in ten sell, three pay and one deletes a sale. A step sells anyway when
        // nothing is owed, since a payment would then be refused.
        for (int step = 0; step < 1000; ++step) {
            const int pick = random.bounded(10);
            if (pick < 6 || expected <= 0) {
                const double price = CreditMath::amount(fourDecimals(999999));
                const double quantity = 1 + random.bounded(3);
                // The total is taken from the sale arithmetic itself, so that it is rounded the
                // way a recorded sale's is.
                const double total = SaleMath::of(quantity, price, 0).totalPrice;
                const qint64 totalUnits = CreditMath::units(total);
                // Lies between 0 and one ten-thousandth below the total, so each sale gives at
                // least that much credit and belongs in the sum of the kept balances.
                const double paid = CreditMath::amount(qint64(random.bounded(quint64(totalUnits))));
                // Dates are spread over 30 days, so a new sale often lands before older ones and
                // changes which sales the payments reach.
                SaleLedger::BatchInput input = CreditShop::sale(++ref, quantity, abebe, paid, random.bounded(30));
                input.sale.unitPrice = price;
                QCOMPARE(front.send({input})[0].kind, Kind::recorded);
                liveSales.emplace_back(front.saleId(ref), totalUnits - CreditMath::units(paid));
                expected += liveSales.back().second;
            } else if (pick < 9) {
                // At most the whole debt, so the payment must be accepted each time.
                const qint64 amount = fourDecimals(expected);
                QCOMPARE(front.pay(abebe, CreditMath::amount(amount)), QString());
                expected -= amount;
            } else if (!liveSales.empty()) {
                const size_t at = random.bounded(quint32(liveSales.size()));
                front.deleteSale(liveSales[at].first);
                // The sale's whole credit is taken off, even if payments had covered part of it.
                // `expected` can thus fall below 0, which means money held for the customer.
                expected -= liveSales[at].second;
                // Removed from the list so that the same sale is not picked for deletion again.
                liveSales.erase(liveSales.begin() + qsizetype(at));
            }
        }
        const CreditLedger::Ledger ledger = front.ledger(abebe);
        qint64 summed = 0;
        for (const auto &entry : ledger.entries) {
            // Deleted entries are listed but count for nothing; sales add their credit and
            // payments take theirs away.
            if (!entry.deleted)
                summed += entry.kind == CreditLedger::Entry::Kind::sale ? entry.amount : -entry.amount;
        }
        QCOMPARE(summed, expected);
        QCOMPARE(ledger.balance, expected);
        // The newest entry comes first, so its running balance must already be the final one.
        QCOMPARE(ledger.entries.front().balanceAfter, expected);
        QCOMPARE(CreditLedger(front.database->connection(), front.database->dialect()).balance(abebe), expected);
        qint64 kept = 0;
        for (const double balance : front.saleBalances(abebe))
            kept += CreditMath::units(balance);
        // Money held for the customer belongs to no sale, so when the balance is below 0 the
        // balances kept with the sales add up to 0 and not to a negative sum.
        QCOMPARE(kept, std::max<qint64>(expected, 0));
    }
};

QTEST_GUILESS_MAIN(TestCreditLedger)
#include "tst_creditledger.moc"
