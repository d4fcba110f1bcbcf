// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/auth/passwords.h"
#include "server/db/database.h"
#include "server/db/migrations.h"
#include "server/db/sql.h"
#include "server/domain/businessclock.h"
#include "server/seed/benchseed.h"
#include "tests/support/serverlauncher.h"

#include <sodium.h>

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

/// The benchmarks' organisation at its small size, on SQLite, or on PostgreSQL with
/// OVRA_TEST_BACKEND=postgres: what the figures are measured on must be an
/// organisation the rules could have made.
class TestBenchSeed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void countsAreTheSize();
    void stockAddsUpAndNeverGoesNegative();
    void salesFollowTheSaleRules();
    void anAccountSignsInAndASecondRunChangesNothing();

private:
    qint64 count(const QString &statement);

    // Declared before m_database and so destroyed after it: the SQLite file is closed before its
    // directory is removed.
    QTemporaryDir m_dir;
    // Stays empty on SQLite, which is how cleanupTestCase() knows there is no scratch database to
    // drop.
    QString m_pgName;
    BusinessClock m_clock;
    std::unique_ptr<Database> m_database;
    BenchSeed::Size m_size{};
    BenchSeed::Result m_result;
};

// Seeds once for the whole suite. The test functions only read that one organisation, apart from
// the last, which runs the seed again and expects it to do nothing.
void TestBenchSeed::initTestCase()
{
    // Returns 0 on the first call and 1 when the library is already initialised; only a negative
    // value is a failure.
    QVERIFY(sodium_init() >= 0);
    Database::Target target;
    if (qEnvironmentVariable("OVRA_TEST_BACKEND") == u"postgres"_s) {
        if (!ServerLauncher::postgresAvailable())
            QSKIP("OVRA_TEST_PG_URL is not set");
        const QUrl url(qEnvironmentVariable("OVRA_TEST_PG_URL"));
        m_pgName = ServerLauncher::scratchDatabaseName(u"ovra_benchseed_"_s);
        QVERIFY(ServerLauncher::onMaintenance(u"CREATE DATABASE "_s + m_pgName));
        target.dialect = Database::Dialect::postgres;
        target.host = url.host();
        target.port = url.port(5432);
        target.user = url.userName();
        target.name = m_pgName;
    } else {
        target.sqlitePath = m_dir.filePath(u"bench.sqlite"_s);
    }
    m_database = std::make_unique<Database>(target);
    Migrations::apply(*m_database);
    m_size = *BenchSeed::size(u"small"_s);
    m_result = BenchSeed(*m_database, m_clock, m_size).run();
    QVERIFY(m_result.seeded);
}

void TestBenchSeed::cleanupTestCase()
{
    // The connection has to go first, as PostgreSQL refuses to drop a database in use; FORCE ends
    // sessions that remain. IF EXISTS covers a name that was chosen but never created.
    m_database.reset();
    if (!m_pgName.isEmpty())
        ServerLauncher::onMaintenance(u"DROP DATABASE IF EXISTS "_s + m_pgName + u" WITH (FORCE)"_s);
}

// For statements that yield exactly one row, as a COUNT does; the outcome of next() is not looked
// at.
qint64 TestBenchSeed::count(const QString &statement)
{
    Sql query(m_database->connection(), statement);
    query.exec().next();
    return query.id(0);
}

void TestBenchSeed::countsAreTheSize()
{
    QCOMPARE(count(u"SELECT COUNT(*) FROM org"_s), 1);
    QCOMPARE(count(u"SELECT COUNT(*) FROM store"_s), m_size.stores);
    QCOMPARE(count(u"SELECT COUNT(*) FROM admin"_s), m_size.staff);
    QCOMPARE(count(u"SELECT COUNT(*) FROM item"_s), m_size.items);
    QCOMPARE(count(u"SELECT COUNT(*) FROM inventory"_s), m_size.stockRows);
    QCOMPARE(count(u"SELECT COUNT(*) FROM sale"_s), m_size.sales);
    QCOMPARE(count(u"SELECT COUNT(*) FROM customer"_s), m_size.customers);
    QCOMPARE(count(u"SELECT COUNT(*) FROM expense"_s), m_size.expenses);
    // Spread evenly: every store holds its share of the rows, the employee's shop too.
    QCOMPARE(count(u"SELECT COUNT(DISTINCT n) FROM (SELECT COUNT(*) AS n FROM inventory GROUP BY store_id) AS c"_s), 1);
    QCOMPARE(m_result.memberRows, m_size.stockRows / m_size.stores);
    // Counts the rows the employee reaches through store membership and expects one store's share
    // of the total.
    QCOMPARE(count(u"SELECT COUNT(*) FROM inventory inv JOIN admin_store m ON m.store_id = inv.store_id JOIN admin a "
                   "ON a.id = m.admin_id WHERE a.email = 'employee01@bench.example'"_s),
             m_result.memberRows);
    // The right side is the average per day over three years in whole numbers. With 10950 sales it
    // would be 10, so the busiest day needs at least 11, which a perfectly flat spread would not
    // give.
    QVERIFY(m_result.busiestDaySales > m_size.sales / (3 * 365));
}

void TestBenchSeed::stockAddsUpAndNeverGoesNegative()
{
    QCOMPARE(count(u"SELECT COUNT(*) FROM inventory WHERE quantity < 0 OR price < 0"_s), 0);
    // Each row holds what was added to it less what its live sales took.
    QCOMPARE(count(u"SELECT COUNT(*) FROM inventory inv WHERE ABS(inv.quantity - (SELECT COALESCE(SUM(mv.quantity), 0) "
                   "FROM inventory_movement mv WHERE mv.destination_store_id = inv.store_id AND mv.item_id = "
                   "inv.item_id) + (SELECT COALESCE(SUM(sl.quantity), 0) FROM sale sl WHERE sl.store_id = inv.store_id "
                   "AND sl.item_id = inv.item_id AND NOT sl.is_deleted)) > 0.0001"_s),
             0);
    // A row is last touched no earlier than it was made, and never after now.
    QCOMPARE(count(u"SELECT COUNT(*) FROM inventory WHERE updated_at < created_at"_s), 0);
    Sql latest(m_database->connection(), u"SELECT MAX(updated_at) FROM inventory"_s);
    latest.exec().next();
    QVERIFY(latest.time(0) < m_clock.nowUtc());
}

void TestBenchSeed::salesFollowTheSaleRules()
{
    // Only in shops, by the head or someone working there, never dated after yesterday.
    QCOMPARE(count(u"SELECT COUNT(*) FROM sale sl JOIN store s ON s.id = sl.store_id WHERE s.type <> 'Shop'"_s), 0);
    QCOMPARE(
        count(u"SELECT COUNT(*) FROM sale sl JOIN admin a ON a.id = sl.admin_id WHERE a.role <> 'Head' AND NOT "
              "EXISTS (SELECT 1 FROM admin_store m WHERE m.admin_id = sl.admin_id AND m.store_id = sl.store_id)"_s),
        0);
    Sql span(m_database->connection(), u"SELECT MIN(date), MAX(date) FROM sale"_s);
    span.exec().next();
    // The bound is the first moment of today and is itself excluded.
    QVERIFY(span.time(1) < m_clock.dayBounds(m_clock.today()).first);
    QVERIFY(m_clock.dayOf(span.time(0)).daysTo(m_clock.today()) <= 3 * 365);
    // The figures are the sale arithmetic's, and a deleted sale says by whom and when.
    QCOMPARE(count(u"SELECT COUNT(*) FROM sale WHERE ABS(total_price - quantity * unit_price) > 0.0001 OR "
                   "ABS(unit_profit - (unit_price - unit_cost)) > 0.0001 OR ABS(total_profit - quantity * unit_profit) "
                   "> 0.0001 OR created_at < date"_s),
             0);
    QCOMPARE(count(u"SELECT COUNT(*) FROM sale WHERE is_deleted AND (deleted_at IS NULL OR deleted_by_id IS NULL OR "
                   "deleted_at < date)"_s),
             0);
    // Without a deleted sale the check above, and the exclusion of deleted sales in the stock sum,
    // would pass without testing anything.
    QVERIFY(count(u"SELECT COUNT(*) FROM sale WHERE is_deleted"_s) > 0);
}

void TestBenchSeed::anAccountSignsInAndASecondRunChangesNothing()
{
    {
        // The inner scope ends this query before the seed runs again on the same database.
        Sql hash(m_database->connection(), u"SELECT password_hash FROM admin WHERE email = ?"_s);
        hash.bind(m_result.headEmail).exec();
        QVERIFY(hash.next());
        QVERIFY(Passwords::verify(hash.text(0), m_result.password));
    }

    // The second run finds the organisation, reports seeded false and hands out no password; the
    // unchanged sale count shows it added none.
    const BenchSeed::Result again = BenchSeed(*m_database, m_clock, m_size).run();
    QVERIFY(!again.seeded);
    QVERIFY(again.password.isEmpty());
    QCOMPARE(count(u"SELECT COUNT(*) FROM sale"_s), m_size.sales);
}

QTEST_GUILESS_MAIN(TestBenchSeed)
#include "tst_benchseed.moc"
