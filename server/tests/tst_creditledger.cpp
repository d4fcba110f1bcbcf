// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/database.h"
#include "server/db/migrations.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/caller.h"
#include "server/domain/creditledger.h"
#include "server/domain/creditmath.h"
#include "server/domain/saleledger.h"
#include "tests/support/serverlauncher.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

using Kind = SaleLedger::BatchFate::Kind;

namespace {
constexpr qint64 shop = 1;
constexpr qint64 bread = 1;
constexpr qint64 abebe = 1;
constexpr qint64 almaz = 2;
constexpr qint64 gone = 3;      // deleted
constexpr qint64 elsewhere = 4; // another organisation's

bool onPostgres()
{
    return qEnvironmentVariable("OVRA_TEST_BACKEND") == u"postgres"_s;
}

/// A shop with plenty of bread at 10 a loaf, an employee who works there, and
/// customers: two of the organisation, a deleted one and another organisation's.
class CreditShop
{
public:
    CreditShop()
    {
        Database::Target target;
        if (onPostgres()) {
            const QUrl url(qEnvironmentVariable("OVRA_TEST_PG_URL"));
            m_pgName = ServerLauncher::scratchDatabaseName(u"ovra_credit_"_s);
            if (!ServerLauncher::onMaintenance(u"CREATE DATABASE "_s + m_pgName))
                qFatal("cannot create a PostgreSQL database");
            target.dialect = Database::Dialect::postgres;
            target.host = url.host();
            target.port = url.port(5432);
            target.user = url.userName();
            target.name = m_pgName;
        } else {
            target.sqlitePath = m_dir.filePath(u"credit.sqlite"_s);
        }
        database = std::make_unique<Database>(target);
        Migrations::apply(*database);
        const QVariant at = Sql::timeValue(clock.nowUtc());
        const QSqlDatabase db = database->connection();
        const auto exec = [&db](const QString &statement, const QVariantList &values) {
            Sql sql(db, statement);
            for (const QVariant &value : values)
                sql.bind(value);
            sql.exec();
        };
        for (const qint64 org : {1, 2})
            exec(u"INSERT INTO org (id, name, created_at) VALUES (?, 'Org', ?)"_s, {org, at});
        exec(
            u"INSERT INTO store (id, org_id, name, name_key, type, created_at) VALUES (1, 1, 'Shop', 'shop', 'Shop', ?)"_s,
            {at});
        for (const auto &[id, role] : {std::pair{head.adminId, u"Head"_s}, std::pair{employee.adminId, u"Employee"_s}})
            exec(u"INSERT INTO admin (id, org_id, first_name, last_name, email, role, password_hash, created_at, "
                 "updated_at) VALUES (?, 1, 'A', ?, ?, ?, 'x', ?, ?)"_s,
                 {id, role, role + u"@shop.example"_s, role, at, at});
        exec(u"INSERT INTO admin_store (admin_id, store_id, created_at) VALUES (2, 1, ?)"_s, {at});
        exec(
            u"INSERT INTO item (id, org_id, name, name_key, created_at, updated_at) VALUES (1, 1, 'Bread', 'bread', ?, ?)"_s,
            {at, at});
        exec(u"INSERT INTO inventory (org_id, store_id, item_id, quantity, price, created_at, updated_at) "
             "VALUES (1, 1, 1, 1000000, 2, ?, ?)"_s,
             {at, at});
        for (const auto &[id, org, name, active] :
             {std::tuple{abebe, 1, u"Abebe"_s, true}, std::tuple{almaz, 1, u"Almaz"_s, true},
              std::tuple{gone, 1, u"Gone"_s, false}, std::tuple{elsewhere, 2, u"Other"_s, true}})
            exec(u"INSERT INTO customer (id, org_id, name, phonenumber, registered_by_id, is_active, created_at, "
                 "updated_at) VALUES (?, ?, ?, '0911000000', 1, ?, ?, ?)"_s,
                 {id, org, name, active, at, at});
    }

    ~CreditShop()
    {
        database.reset();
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
        const QDateTime now = BusinessClock().nowUtc().addSecs(-60);
        input.sale.date = now.addDays(-daysAgo).addSecs(-now.time().second()).addMSecs(-now.time().msec());
        input.sale.clientRef = ref;
        input.sale.customerId = customer;
        input.sale.paid = paid;
        return input;
    }

    std::vector<SaleLedger::BatchFate> send(const std::vector<SaleLedger::BatchInput> &batch)
    {
        return SaleLedger::recordBatch(*database, employee, batch, clock);
    }

    /// The customer's balance as the ledger computes it.
    double balance(qint64 customer)
    {
        return CreditMath::amount(CreditLedger(database->connection(), database->dialect()).balance(customer));
    }

    /// The kept balances of the customer's credit sales, oldest first.
    QList<double> saleBalances(qint64 customer)
    {
        Sql query(database->connection(),
                  u"SELECT balance FROM sale WHERE customer_id = ? AND paid IS NOT NULL ORDER BY date, id"_s);
        query.bind(customer).exec();
        QList<double> balances;
        while (query.next())
            balances << query.real(0);
        return balances;
    }

    qint64 count(const QString &table)
    {
        Sql query(database->connection(), u"SELECT COUNT(*) FROM "_s + table);
        query.exec().next();
        return query.id(0);
    }

    BusinessClock clock;
    std::unique_ptr<Database> database;
    Caller head{1, 1, 0, AdminRole::head, u"Hana"_s, u"Head"_s, {}};
    Caller employee{2, 1, 0, AdminRole::employee, u"Emil"_s, u"Clerk"_s, {shop}};

private:
    QTemporaryDir m_dir;
    QString m_pgName;
};
} // namespace

Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)

/// Customers' credit over a real database: the terms of a sale on credit, the
/// allocation of payments to the oldest sales, deletions and restores, and
/// sums that stay exact.
class TestCreditLedger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        if (onPostgres() && qEnvironmentVariableIsEmpty("OVRA_TEST_PG_URL"))
            QSKIP("OVRA_TEST_PG_URL is not set");
    }

    void termsOfAQueuedSale_data()
    {
        QTest::addColumn<std::optional<qint64>>("customer");
        QTest::addColumn<std::optional<double>>("paid");
        QTest::addColumn<QString>("reason"); // empty: recorded
        QTest::addColumn<double>("owed");    // Abebe's balance after it

        const std::optional<qint64> none;
        QTest::addRow("part paid") << std::optional(abebe) << std::optional(12.5) << QString() << 17.5;
        QTest::addRow("nothing paid") << std::optional(abebe) << std::optional(0.0) << QString() << 30.0;
        QTest::addRow("paid in full, naming the customer")
            << std::optional(abebe) << std::optional(30.0) << QString() << 0.0;
        QTest::addRow("paid in full, no customer") << none << std::optional(30.0) << QString() << 0.0;
        QTest::addRow("paid absent") << std::optional(abebe) << std::optional<double>() << QString() << 0.0;
        QTest::addRow("paid over the total") << std::optional(abebe) << std::optional(30.0001)
                                             << u"Paid must not be more than the sale's total."_s << 0.0;
        QTest::addRow("credit without a customer")
            << none << std::optional(10.0) << u"A sale on credit needs a customer."_s << 0.0;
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
        QCOMPARE(front.count(u"sale"_s), reason.isEmpty() ? 1 : 0);
        QCOMPARE(front.balance(abebe), owed);
        QCOMPARE(front.saleBalances(abebe), owed > 0 ? QList<double>{owed} : QList<double>{});
    }

    void aCreditBatchSentTwiceRecordsNothingTwice()
    {
        CreditShop front;
        const std::vector<SaleLedger::BatchInput> batch{
            CreditShop::sale(1, 2, abebe, 5, 3), CreditShop::sale(2, 1, abebe, 0, 1),
            CreditShop::sale(3, 4, almaz, 0.25), CreditShop::sale(4, 1, gone, 0)};
        const auto first = front.send(batch);
        QCOMPARE(first[3].reason, u"Customer not found."_s);
        const auto again = front.send(batch);
        for (size_t n = 0; n < 3; ++n)
            QCOMPARE(again[n].kind, Kind::copy);
        QCOMPARE(again[3].kind, Kind::refused);
        QCOMPARE(front.count(u"sale"_s), 3);
        QCOMPARE(front.balance(abebe), 25.0);
        QCOMPARE(front.saleBalances(abebe), (QList<double>{15, 10}));
        QCOMPARE(front.balance(almaz), 39.75);
    }
};

QTEST_GUILESS_MAIN(TestCreditLedger)
#include "tst_creditledger.moc"
