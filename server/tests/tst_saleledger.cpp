// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/database.h"
#include "server/db/dberror.h"
#include "server/db/migrations.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/db/writegroup.h"
#include "server/domain/businessclock.h"
#include "server/domain/caller.h"
#include "server/domain/refusal.h"
#include "server/domain/saleledger.h"
#include "tests/support/serverlauncher.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

using namespace Qt::StringLiterals;

using Kind = SaleLedger::BatchFate::Kind;

namespace {
// The fixture inserts these ids explicitly, so tests can name rows without looking them up. Store
// and item ids overlap (`shop` and `bread` are both 1) and share one type, so the compiler won't
// notice swapped arguments.
constexpr qint64 shop = 1;
constexpr qint64 storage = 2;
constexpr qint64 otherShop = 3;
constexpr qint64 bread = 1;
constexpr qint64 milk = 2;
constexpr qint64 retired = 3;

/// Which database the suite runs on: SQLite, or PostgreSQL with OVRA_TEST_BACKEND=postgres.
bool onPostgres()
{
    // An unset variable reads as an empty string, so anything other than exactly "postgres"
    // selects SQLite.
    return qEnvironmentVariable("OVRA_TEST_BACKEND") == u"postgres"_s;
}

/// Records sold from a shop with 5 bread (cost 2) and 1 milk, and a storage
/// with bread; an employee works in the shop only.
class Shopfront
{
public:
    // Each instance gets a new database, migrated and then seeded, so no test sees another's stock
    // or sales. `clock`, `head` and `employee` have member initializers and are ready before this
    // body uses them. Parent rows go in before the rows that carry their ids.
    Shopfront()
    {
        Database::Target target;
        if (onPostgres()) {
            const QUrl url(qEnvironmentVariable("OVRA_TEST_PG_URL"));
            m_pgName = ServerLauncher::scratchDatabaseName(u"ovra_ledger_"_s);
            // The name is spliced into the statement because a database name cannot be a bound
            // parameter. A constructor has no test result to fail, so an error here ends the whole
            // run.
            if (!ServerLauncher::onMaintenance(u"CREATE DATABASE "_s + m_pgName))
                qFatal("cannot create a PostgreSQL database");
            target.dialect = Database::Dialect::postgres;
            target.host = url.host();
            target.port = url.port(5432);
            target.user = url.userName();
            target.name = m_pgName;
        } else {
            target.sqlitePath = m_dir.filePath(u"ledger.sqlite"_s);
        }
        database = std::make_unique<Database>(target);
        Migrations::apply(*database);
        const QDateTime now = clock.nowUtc();
        const QSqlDatabase db = database->connection();
        // Values are bound in list order to the question marks, so each list must follow the
        // placeholders of its statement.
        const auto exec = [&db](const QString &statement, const QVariantList &values) {
            Sql sql(db, statement);
            for (const QVariant &value : values)
                sql.bind(value);
            sql.exec();
        };
        const QVariant at = Sql::timeValue(now);
        exec(u"INSERT INTO org (id, name, created_at) VALUES (1, 'Org', ?)"_s, {at});
        // `name_key` is the lower-cased name, filled in by hand because these inserts bypass the
        // domain code.
        for (const auto &[id, name, type] :
             {std::tuple{shop, u"Shop"_s, u"Shop"_s}, std::tuple{storage, u"Depot"_s, u"Storage"_s},
              std::tuple{otherShop, u"Kiosk"_s, u"Shop"_s}})
            exec(u"INSERT INTO store (id, org_id, name, name_key, type, created_at) VALUES (?, 1, ?, ?, ?, ?)"_s,
                 {id, name, name.toLower(), type, at});
        // The role text doubles as last name and email prefix, which also gives the two accounts
        // different addresses.
        for (const auto &[id, role] : {std::pair{head.adminId, u"Head"_s}, std::pair{employee.adminId, u"Employee"_s}})
            exec(u"INSERT INTO admin (id, org_id, first_name, last_name, email, role, password_hash, created_at, "
                 "updated_at) VALUES (?, 1, 'A', ?, ?, ?, 'x', ?, ?)"_s,
                 {id, role, role + u"@shop.example"_s, role, at, at});
        // The head gets no such row, yet the "a head sells anywhere" case expects a recorded sale:
        // the role is enough there.
        exec(u"INSERT INTO admin_store (admin_id, store_id, created_at) VALUES (?, ?, ?)"_s,
             {employee.adminId, shop, at});
        // `retired` exists but is inactive. Its sale must be refused with the same words as an id
        // that was never inserted.
        for (const auto &[id, name, active] : {std::tuple{bread, u"Bread"_s, true}, std::tuple{milk, u"Milk"_s, true},
                                               std::tuple{retired, u"Old"_s, false}})
            exec(u"INSERT INTO item (id, org_id, name, name_key, is_active, created_at, updated_at) "
                 "VALUES (?, 1, ?, ?, ?, ?, ?)"_s,
                 {id, name, name.toLower(), active, at, at});
        // Milk has no row in `otherShop`, and the "no row" case depends on that gap. The storage
        // does hold bread, so a refusal there cannot be blamed on stock.
        for (const auto &[store, item, quantity] : {std::tuple{shop, bread, 5.0}, std::tuple{shop, milk, 1.0},
                                                    std::tuple{storage, bread, 9.0}, std::tuple{otherShop, bread, 4.0}})
            exec(u"INSERT INTO inventory (org_id, store_id, item_id, quantity, price, created_at, updated_at) "
                 "VALUES (1, ?, ?, ?, 2, ?, ?)"_s,
                 {store, item, quantity, at, at});
    }

    ~Shopfront()
    {
        // The database must be closed first. `m_dir` is declared after `database` and so is
        // destroyed before it, which would remove the directory under an open SQLite file. On
        // PostgreSQL, the drop should not meet this object's own connections.
        database.reset();
        if (!m_pgName.isEmpty())
            ServerLauncher::onMaintenance(u"DROP DATABASE IF EXISTS "_s + m_pgName + u" WITH (FORCE)"_s);
    }

    /// A sale of the batch, an hour ago (or `hours` from now).
    static SaleLedger::BatchInput sale(qint64 ref, qint64 store, qint64 item, double quantity, int hours = -1)
    {
        SaleLedger::BatchInput input;
        input.storeId = store;
        input.itemId = item;
        input.sale.quantity = quantity;
        input.sale.unitPrice = 3;
        // Whole minutes, as a bulk record's date is written.
        const QDateTime now = BusinessClock().nowUtc();
        // Cuts seconds and milliseconds off the shifted time. At 10:15:42.300 with `hours` -1, it
        // goes back 3642 seconds to 09:15:00.300, then 300 ms to 09:15:00.000. Calls with equal
        // arguments within the same minute therefore give equal inputs, which the copy tests need.
        input.sale.date = now.addSecs(hours * 3600 - now.time().second()).addMSecs(-now.time().msec());
        input.sale.clientRef = ref;
        return input;
    }

    // Returns -1 when the store has no row for the item, which keeps a missing row apart from one
    // sold down to 0.
    double held(qint64 store, qint64 item)
    {
        Sql query(database->connection(), u"SELECT quantity FROM inventory WHERE store_id = ? AND item_id = ?"_s);
        query.bind(store).bind(item).exec();
        return query.next() ? query.real(0) : -1;
    }

    // Counts rows whatever their `is_deleted` flag. The count always yields one row, so the result
    // of `next()` needs no check.
    qint64 sales()
    {
        Sql query(database->connection(), u"SELECT COUNT(*) FROM sale"_s);
        query.exec().next();
        return query.id(0);
    }

    BusinessClock clock;
    std::unique_ptr<Database> database;
    // The trailing list holds the caller's stores. It is empty for the head; the employee's must
    // agree with the `admin_store` row inserted by the constructor.
    Caller head{1, 1, 0, AdminRole::head, u"Hana"_s, u"Head"_s, {}};
    Caller employee{2, 1, 0, AdminRole::employee, u"Emil"_s, u"Clerk"_s, {shop}};

private:
    QTemporaryDir m_dir;
    // Stays empty on SQLite, which is how the destructor knows there is no server database to
    // drop.
    QString m_pgName;
};

// Keeps the order of the batch, so one comparison checks the outcome of each sale at its own
// position.
QList<Kind> kinds(const std::vector<SaleLedger::BatchFate> &fates)
{
    QList<Kind> list;
    for (const auto &fate : fates)
        list << fate.kind;
    return list;
}
} // namespace

// Lets a `BatchInput` travel through a test data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(SaleLedger::BatchInput)

/// The sale ledger's bulk send over a real database: what becomes of each sale,
/// copies of earlier sends, and batches that race or meet a concurrent copy.
class TestSaleLedger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. Skipping here keeps `Shopfront` from being
    // built without a server address, where failing to create its database would abort the run.
    void init()
    {
        if (onPostgres() && qEnvironmentVariableIsEmpty("OVRA_TEST_PG_URL"))
            QSKIP("OVRA_TEST_PG_URL is not set");
    }

    // The last column watches bread in `shop` even when the sale names another store. A sale from
    // `otherShop` therefore leaves it at 5, recorded or not.
    void eachSaleHasItsFate_data()
    {
        QTest::addColumn<bool>("asHead");
        QTest::addColumn<SaleLedger::BatchInput>("input");
        QTest::addColumn<QString>("reason"); // empty: recorded
        QTest::addColumn<double>("shopBreadAfter");

        QTest::addRow("recorded") << false << Shopfront::sale(1, shop, bread, 2) << QString() << 3.0;
        QTest::addRow("the whole row") << false << Shopfront::sale(1, shop, bread, 5) << QString() << 0.0;
        // Asking for 6 of 5 refuses the whole sale; the 5 that are there are not sold in part.
        QTest::addRow("more than the row holds")
            << false << Shopfront::sale(1, shop, bread, 6) << u"Not enough stock: 'Shop' holds 5 of 'Bread'."_s << 5.0;
        // Sent by the head, since the employee may not sell in `otherShop`. A missing inventory
        // row counts as 0 held.
        QTest::addRow("no row") << true << Shopfront::sale(1, otherShop, milk, 1)
                                << u"Not enough stock: 'Kiosk' holds 0 of 'Milk'."_s << 5.0;
        QTest::addRow("unknown item") << false << Shopfront::sale(1, shop, 99, 1) << u"Item not found."_s << 5.0;
        QTest::addRow("item gone from the catalogue")
            << false << Shopfront::sale(1, shop, retired, 1) << u"Item not found."_s << 5.0;
        QTest::addRow("unknown store") << false << Shopfront::sale(1, 99, bread, 1) << u"Store not found."_s << 5.0;
        // The head sends it and the depot holds 9 bread, so neither membership nor stock can be
        // the cause: the store's type is.
        QTest::addRow("a storage") << true << Shopfront::sale(1, storage, bread, 1)
                                   << u"Sales are recorded in shops only; 'Depot' is a storage."_s << 5.0;
        // The kiosk holds 4 bread, so a missing membership is the one thing left to refuse this
        // sale.
        QTest::addRow("a store the seller does not work in")
            << false << Shopfront::sale(1, otherShop, bread, 1) << u"You do not work in 'Kiosk'."_s << 5.0;
        QTest::addRow("a head sells anywhere") << true << Shopfront::sale(1, otherShop, bread, 1) << QString() << 5.0;
        // Thirty hours ahead is past the end of today at whatever hour the suite runs; even from
        // midnight it lands at about six the next morning.
        QTest::addRow("dated tomorrow") << false << Shopfront::sale(1, shop, bread, 1, 30)
                                        << u"A sale cannot be dated after today."_s << 5.0;
    }

    // An empty `reason` stands for a recorded sale and decides both the expected kind and the row
    // count. A refusal must leave no sale row and take no stock.
    void eachSaleHasItsFate()
    {
        QFETCH(bool, asHead);
        QFETCH(SaleLedger::BatchInput, input);
        QFETCH(QString, reason);
        QFETCH(double, shopBreadAfter);
        Shopfront front;
        const Caller &caller = asHead ? front.head : front.employee;
        const auto fates = SaleLedger::recordBatch(*front.database, caller, {input}, front.clock);
        QCOMPARE(fates.size(), size_t(1));
        QCOMPARE(fates[0].kind, reason.isEmpty() ? Kind::recorded : Kind::refused);
        QCOMPARE(fates[0].reason, reason);
        QCOMPARE(front.held(shop, bread), shopBreadAfter);
        QCOMPARE(front.sales(), reason.isEmpty() ? 1 : 0);
    }

    void salesOfABatchShareItsRowsAndItsCopies()
    {
        Shopfront front;
        // The second bread finds the row the first one left; the same id and
        // content again is a copy of the first, another content a sale of its own.
        SaleLedger::BatchInput other = Shopfront::sale(1, shop, bread, 1);
        // Same client id as the first sale but a price of 4 instead of 3, so matching on the id
        // alone would wrongly call it a copy.
        other.sale.unitPrice = 4;
        const std::vector<SaleLedger::BatchInput> batch{
            Shopfront::sale(1, shop, bread, 3), Shopfront::sale(2, shop, bread, 3), Shopfront::sale(1, shop, bread, 3),
            other, Shopfront::sale(3, shop, milk, 1)};
        // Bread goes 5 to 2 with the first sale; the second wants 3 of 2 and is refused; the copy
        // takes nothing; the sale at price 4 leaves 1. Milk goes 1 to 0. That makes three sale
        // rows from five inputs.
        const auto fates = SaleLedger::recordBatch(*front.database, front.employee, batch, front.clock);
        QCOMPARE(kinds(fates),
                 (QList<Kind>{Kind::recorded, Kind::refused, Kind::copy, Kind::recorded, Kind::recorded}));
        QCOMPARE(fates[1].reason, u"Not enough stock: 'Shop' holds 2 of 'Bread'."_s);
        QCOMPARE(front.held(shop, bread), 1.0);
        QCOMPARE(front.held(shop, milk), 0.0);
        QCOMPARE(front.sales(), 3);

        // Sent again: the recorded ones are copies, and the refused one is
        // judged afresh against what is left.
        const auto again = SaleLedger::recordBatch(*front.database, front.employee, batch, front.clock);
        QCOMPARE(kinds(again), (QList<Kind>{Kind::copy, Kind::refused, Kind::copy, Kind::copy, Kind::copy}));
        QCOMPARE(again[1].reason, u"Not enough stock: 'Shop' holds 1 of 'Bread'."_s);
        QCOMPARE(front.held(shop, bread), 1.0);
        QCOMPARE(front.sales(), 3);

        // A deleted sale is still a copy: the send that recorded it is not undone by a resend.
        Sql::execFixed(front.database->connection(), u"UPDATE sale SET is_deleted = TRUE"_s);
        const auto afterDelete = SaleLedger::recordBatch(*front.database, front.employee, {batch[0]}, front.clock);
        QCOMPARE(kinds(afterDelete), QList<Kind>{Kind::copy});
        // Another seller's id is theirs alone.
        const auto byHead = SaleLedger::recordBatch(*front.database, front.head, {batch[4]}, front.clock);
        // The employee's milk sale, with the same id and content, is already stored. Being refused
        // for stock rather than reported as a copy shows that the head's ids are matched
        // separately.
        QCOMPARE(kinds(byHead), QList<Kind>{Kind::refused});
        QCOMPARE(byHead[0].reason, u"Not enough stock: 'Shop' holds 0 of 'Milk'."_s);
    }

    // This overload leaves the transaction to the caller: it hands over `work` and a runner
    // executes it. The runner here spoils the first round and lets the second one commit, so
    // `work` must be able to run twice and drop the fates of the lost round.
    void aCopyCommittedMeanwhileIsFoundOnTheNextRound()
    {
        Shopfront front;
        const std::vector<SaleLedger::BatchInput> batch{Shopfront::sale(7, shop, bread, 2),
                                                        Shopfront::sale(8, shop, bread, 1)};
        int rounds = 0;
        const auto fates = SaleLedger::recordBatch(front.employee, batch, front.clock, [&](const auto &work) {
            if (++rounds == 1) {
                // A concurrent send of the first sale commits after this round
                // read the copies, and the unique index refuses the insert.
                {
                    // Leaving the scope without a commit discards what this round wrote, so the
                    // other send below finds the full stock and no sale 7.
                    Transaction lost(*front.database);
                    work(lost);
                }
                SaleLedger::recordBatch(*front.database, front.employee, {batch[0]}, front.clock);
                // The violation is thrown by hand because `lost` never reaches a real conflict.
                // The code is the one SQLite reports for a unique index, and it is what makes the
                // ledger try again.
                throw DbError(u"UNIQUE constraint failed"_s, u"2067"_s);
            }
            Transaction::run(*front.database, work);
        });
        // Sale 7 took 2 bread through the other send and sale 8 takes 1 in the second round: 5 - 2
        // - 1 = 2. Had the first round counted too, less would be left.
        QCOMPARE(rounds, 2);
        QCOMPARE(kinds(fates), (QList<Kind>{Kind::copy, Kind::recorded}));
        QCOMPARE(front.held(shop, bread), 2.0);
        QCOMPARE(front.sales(), 2);
    }

    void onlyAUniqueViolationRunsAgainAndAFewTimesAtMost_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rounds");
        // Three is the total number of rounds, the first included; after that the error reaches
        // the caller.
        QTest::addRow("unique index") << u"23505"_s << 3;
        QTest::addRow("another failure") << u"1"_s << 1;
    }

    void onlyAUniqueViolationRunsAgainAndAFewTimesAtMost()
    {
        QFETCH(QString, code);
        QFETCH(int, rounds);
        Shopfront front;
        int calls = 0;
        // The runner ignores the work it is given and just throws, so `calls` counts the rounds
        // and nothing can be stored.
        QVERIFY_THROWS_EXCEPTION(DbError, SaleLedger::recordBatch(front.employee, {Shopfront::sale(1, shop, bread, 1)},
                                                                  front.clock, [&](const auto &) {
                                                                      ++calls;
                                                                      throw DbError(u"failed"_s, code);
                                                                  }));
        QCOMPARE(calls, rounds);
        QCOMPARE(front.sales(), 0);
    }

    void racingBatchesNeverSellAUnitTwice()
    {
        Shopfront front;
        // Each row is raised to 40 while the race needs 24 units of each, so no sale may be
        // refused for stock and a lost or doubled update shows up in the totals.
        Sql::execFixed(front.database->connection(), u"UPDATE inventory SET quantity = 40"_s);
        // Four sellers' worth of batches over the same rows, named in opposite
        // orders, while each takes its units from what the others left.
        constexpr int threads = 4;
        constexpr int batches = 6;
        std::atomic<int> recorded = 0;
        std::atomic<int> failures = 0;
        std::vector<std::thread> senders;
        for (int t = 0; t < threads; ++t) {
            senders.emplace_back([&, t] {
                for (int b = 0; b < batches; ++b) {
                    // Gives each batch its own block of ten ids: thread 1, batch 2 gets (1 * 6 +
                    // 2) * 10 = 80 and uses 81 to 83. A repeated id could turn a sale into a copy
                    // and upset the counts.
                    const qint64 ref = (t * batches + b) * 10;
                    std::vector<SaleLedger::BatchInput> batch{Shopfront::sale(ref + 1, otherShop, bread, 1),
                                                              Shopfront::sale(ref + 2, shop, milk, 1),
                                                              Shopfront::sale(ref + 3, shop, bread, 1)};
                    // Odd threads name the rows backwards. Two transactions taking the same rows
                    // in opposite orders is the classic way into a deadlock, which would surface
                    // here as a failure.
                    if (t % 2)
                        std::reverse(batch.begin(), batch.end());
                    try {
                        for (const auto &fate :
                             SaleLedger::recordBatch(*front.database, front.head, batch, front.clock))
                            recorded += fate.kind == Kind::recorded ? 1 : 0;
                    } catch (const std::exception &) {
                        // An exception leaving a thread's function would terminate the process, so
                        // it is counted here and checked on the main thread.
                        ++failures;
                    }
                }
            });
        }
        for (std::thread &sender : senders)
            sender.join();
        QCOMPARE(failures.load(), 0);
        // 4 threads * 6 batches * 3 sales = 72 recorded, and each row ends at 40 - 24 = 16.
        QCOMPARE(recorded.load(), threads * batches * 3);
        for (const auto &[store, item] : {std::pair{shop, bread}, std::pair{shop, milk}, std::pair{otherShop, bread}})
            QCOMPARE(front.held(store, item), 40.0 - threads * batches);
        QCOMPARE(front.sales(), threads * batches * 3);
    }

    void salesSharingACommitAreEachJudgedAlone()
    {
        if (onPostgres())
            QSKIP("PostgreSQL gives each write a transaction of its own");
        Shopfront front;
        WriteGroup &group = front.database->writeGroup();
        // Eight tills sell a bread each from a row of five while a ninth asks
        // for more milk than there is. The first commit waits until every other
        // sale has queued, so the rest share the commits that follow.
        constexpr int tills = 9;
        std::atomic<int> arrived = 0;
        std::atomic<int> answered = 0;
        std::mutex seen;
        QList<std::pair<qsizetype, int>> commits; // works kept, sales answered before it
        // The hook holds a commit back. It first waits for all tills to start, then, for the first
        // commit only, until the works in it and those queued add up to nine. The deadline turns a
        // stall into failed checks instead of a hang.
        group.setBeforeCommit([&](qsizetype works) {
            QDeadlineTimer deadline(20000);
            while (arrived.load() < tills && !deadline.hasExpired())
                std::this_thread::yield();
            while (commits.isEmpty() && group.waiting() + works < tills && !deadline.hasExpired())
                std::this_thread::yield();
            std::lock_guard lock(seen);
            commits.append({works, answered.load()});
        });
        // One slot per till, written by its own thread, so no lock is needed. An empty slot means
        // the sale was recorded.
        std::vector<QString> fates(tills);
        std::vector<std::thread> senders;
        for (int till = 0; till < tills; ++till) {
            senders.emplace_back([&, till] {
                const bool milkSale = till == tills - 1;
                SaleLedger::NewSale sale;
                sale.quantity = milkSale ? 2 : 1;
                sale.unitPrice = 3;
                sale.date = front.clock.nowUtc().addSecs(-60);
                // Counted before the till enters `runShared`, so it proves only that the thread is
                // running. That is why the hook also looks at the queue.
                ++arrived;
                try {
                    // `record` throws an `ApiError` when it refuses, and the exception comes out
                    // of `runShared` to this till alone; the sales sharing the commit go on.
                    Transaction::runShared(*front.database, [&](Transaction &transaction) {
                        SaleLedger(transaction.db(), transaction.database().dialect())
                            .record({1, front.employee.adminId, u"Emil Clerk"_s}, {shop, u"Shop"_s, StoreType::shop},
                                    milkSale ? OrgRecords::Item{milk, u"Milk"_s} : OrgRecords::Item{bread, u"Bread"_s},
                                    sale, front.clock.nowUtc());
                    });
                } catch (const ApiError &error) {
                    fates[size_t(till)] = error.output();
                }
                // Reached once `runShared` has returned or thrown, that is, when this till knows
                // its answer.
                ++answered;
            });
        }
        for (std::thread &sender : senders)
            sender.join();
        // The hook refers to locals of this test, so it is removed before they go away, and after
        // the join so that no sender still needs it.
        group.setBeforeCommit({});

        int refused = 0;
        for (int till = 0; till < tills - 1; ++till) {
            if (fates[size_t(till)].isEmpty())
                continue;
            QCOMPARE(fates[size_t(till)], u"Not enough stock: 'Shop' holds 0 of 'Bread'."_s);
            ++refused;
        }
        // Eight tills want one bread each and there are five, so three must lose. Which three
        // depends on arrival order, so the loop checks the wording and the number, not the tills.
        QCOMPARE(refused, 3);
        QCOMPARE(fates.back(), u"Not enough stock: 'Shop' holds 1 of 'Milk'."_s);
        QCOMPARE(front.held(shop, bread), 0.0);
        QCOMPARE(front.held(shop, milk), 1.0);
        QCOMPARE(front.sales(), 5);
        // Every sale went through a commit, some of them together, and none was
        // answered before the commit that kept it.
        qsizetype kept = 0;
        qsizetype most = 0;
        for (const auto &[works, answeredBefore] : commits) {
            // Suppose commits of 1 and then 8 works: before the first nobody may be answered,
            // before the second at most 1. A larger number would mean a till heard back before its
            // commit.
            QVERIFY(answeredBefore <= kept);
            kept += works;
            most = std::max(most, works);
        }
        // Refused sales count as works too, so the sum is nine although five sales were stored.
        QCOMPARE(kept, tills);
        QVERIFY(most > 1);
    }

    void aFailedSharedCommitFailsEverySaleInIt()
    {
        if (onPostgres())
            QSKIP("PostgreSQL gives each write a transaction of its own");
        Shopfront front;
        WriteGroup &group = front.database->writeGroup();
        constexpr int tills = 8;
        std::atomic<int> arrived = 0;
        bool first = true;
        // The first commit fails once every sale is in it or queued behind it,
        // as on a full disk, and so do the later ones.
        group.setBeforeCommit([&](qsizetype works) {
            QDeadlineTimer deadline(20000);
            // Only the first commit waits for the tills. Later ones fail at once, since by then
            // there is nobody left to gather.
            while (first && (arrived.load() < tills || group.waiting() + works < tills) && !deadline.hasExpired())
                std::this_thread::yield();
            first = false;
            throw DbError(u"disk I/O error"_s, u"10"_s);
        });
        std::atomic<int> recorded = 0;
        std::atomic<int> failed = 0;
        std::vector<std::thread> senders;
        for (int till = 0; till < tills; ++till) {
            senders.emplace_back([&] {
                SaleLedger::NewSale sale;
                // Eight halves need 4 of the 5 bread, so stock refuses nobody and the failing
                // commit is the sole cause of failure.
                sale.quantity = 0.5;
                sale.unitPrice = 3;
                sale.date = front.clock.nowUtc().addSecs(-60);
                ++arrived;
                try {
                    Transaction::runShared(*front.database, [&](Transaction &transaction) {
                        SaleLedger(transaction.db(), transaction.database().dialect())
                            .record({1, front.head.adminId, u"Hana Head"_s}, {shop, u"Shop"_s, StoreType::shop},
                                    {bread, u"Bread"_s}, sale, front.clock.nowUtc());
                    });
                    // Reached only if `runShared` returns normally. A till told of success despite
                    // the failed commit would be caught by this counter.
                    ++recorded;
                } catch (const DbError &) {
                    ++failed;
                }
            });
        }
        for (std::thread &sender : senders)
            sender.join();
        // With the hook gone, the sale below can commit.
        group.setBeforeCommit({});
        QCOMPARE(recorded.load(), 0);
        QCOMPARE(failed.load(), tills);
        QCOMPARE(front.sales(), 0);
        QCOMPARE(front.held(shop, bread), 5.0);

        // The writer is free again and its connection out of the failed transaction.
        SaleLedger::NewSale sale;
        sale.quantity = 1;
        sale.unitPrice = 3;
        sale.date = front.clock.nowUtc().addSecs(-60);
        Transaction::runShared(*front.database, [&](Transaction &transaction) {
            SaleLedger(transaction.db(), transaction.database().dialect())
                .record({1, front.head.adminId, u"Hana Head"_s}, {shop, u"Shop"_s, StoreType::shop},
                        {bread, u"Bread"_s}, sale, front.clock.nowUtc());
        });
        // One sale stored and 5 - 1 = 4 bread left: the eight failed sales left nothing behind
        // that this commit could have carried along.
        QCOMPARE(front.sales(), 1);
        QCOMPARE(front.held(shop, bread), 4.0);
    }
};

// Provides a `main` without GUI support. The `.moc` include after it is needed because the
// `Q_OBJECT` class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestSaleLedger)
#include "tst_saleledger.moc"
