// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/bodyreader.h"
#include "server/api/dispatcher.h"
#include "server/api/jsonstream.h"
#include "server/api/listcache.h"
#include "server/api/recordwriter.h"
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/services.h"
#include "server/app/serverconfig.h"
#include "server/auth/authenticator.h"
#include "server/auth/passwordpool.h"
#include "server/auth/ratelimiter.h"
#include "server/db/database.h"
#include "server/db/dberror.h"
#include "server/db/migrations.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/db/writegroup.h"
#include "server/domain/businessclock.h"
#include "server/domain/refusal.h"
#include "server/domain/stockmath.h"
#include "server/mail/outbox.h"
#include "server/seed/demoseed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <limits>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
/// Every fsync of this process, by the path of what was synced; `onSync` sees each first.
QStringList synced;
// Runs inside fsync itself, on whatever thread syncs. A test that sets it must clear it before the
// locals it captures go out of scope, because later syncs in this process would call it too.
std::function<void(const QString &)> onSync;
/// A disk that is full for the files whose path holds this (fsync answers ENOSPC).
QString fullFor;
/// The next renames fail as on a full disk.
bool renamesFail = false;
} // namespace

// Stands in for libc's fsync in this test: records what reaches the disk, then syncs it.
extern "C" int fsync(int fd)
{
    // Linux shows each open descriptor as a link under /proc/self/fd, which turns the bare number
    // into a path. readlink writes no terminating zero, so the returned size alone says where the
    // text ends.
    char target[4096];
    const ssize_t size = ::readlink(qPrintable(u"/proc/self/fd/%1"_s.arg(fd)), target, sizeof target - 1);
    if (size > 0) {
        const QString path = QFile::decodeName(QByteArray(target, size));
        if (onSync)
            onSync(path);
        synced << path;
        // The path is recorded before this check, so a refused sync still appears in `synced`.
        // Callers learn the cause from errno, hence it is set before returning -1.
        if (!fullFor.isEmpty() && path.contains(fullFor)) {
            errno = ENOSPC;
            return -1;
        }
    }
    // The system call is made directly: calling fsync by name here would enter this function again
    // without end.
    return int(::syscall(SYS_fsync, fd));
}

// And for libc's rename, which fails while `renamesFail` holds.
extern "C" int rename(const char *from, const char *to)
{
    // While the flag holds, nothing is moved: the source keeps its name and the target is
    // untouched, as after a real failure.
    if (renamesFail) {
        errno = ENOSPC;
        return -1;
    }
    // With AT_FDCWD on both sides renameat resolves relative paths as rename does, and it avoids
    // calling this replacement again.
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

/// The server's pure rules: rounding and stock arithmetic, business time,
/// input forms and version comparison.
class TestServerRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the slot of the same name plus _data: the table is filled first,
    // then the test runs once per row, and QFETCH reads the columns by their names.
    void roundsToFourDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // In binary the sum is 0.30000000000000004, so it equals 0.3 only after rounding.
        QTest::addRow("sum of tenths") << 0.1 + 0.2 << 0.3;
        QTest::addRow("half up") << 1.00005 << 1.0001;
        QTest::addRow("half away from zero, negative") << -1.00005 << -1.0001;
        QTest::addRow("below half") << 2.00004 << 2.0;
        QTest::addRow("third") << 1.0 / 3.0 << 0.3333;
        QTest::addRow("large money") << 123456789012.34567 << 123456789012.3457;
        // Doubles just below 1e12 lie about 0.000122 apart. The literal is 0.00006 short of 1e12,
        // less than half that gap, so it is already stored as 1e12 before any rounding happens.
        QTest::addRow("nearest double to the money cap") << 999999999999.99994 << 1e12;
        // 9.99995 has no exact double, and its error of up to about 9e-16 survives the
        // subtraction, where it weighs far more beside 0.00005 than it did beside 10. The result
        // must still count as a full half unit and go up.
        QTest::addRow("margin of written decimals") << 10.0 - 9.99995 << 0.0001;
        // Three times the margin is about 0.00015, one and a half units, and the inherited error
        // is tripled along with it. It must still round up to 0.0002.
        QTest::addRow("three times that margin") << 3 * (10.0 - 9.99995) << 0.0002;
        QTest::addRow("whole") << 42.0 << 42.0;
        QTest::addRow("tiny") << 1e-20 << 0.0;
        QTest::addRow("just under half a unit") << 0.000049999 << 0.0;
        QTest::addRow("half a unit") << 0.00005 << 0.0001;
        // The half unit at the end carries through eight nines, so the result has one digit more
        // before the point than the input.
        QTest::addRow("carry through every digit") << 9999.99995 << 10000.0;
        QTest::addRow("negative carry") << -99.99995 << -100.0;
        QTest::addRow("half a billion") << 5e8 << 5e8;
        QTest::addRow("a sale at 700 million") << 7e8 << 7e8;
        // At 7e8 neighbouring doubles are about 0.00000012 apart, so a half unit of 0.00005 can
        // still be told from 0.00004 in the next row, though with few digits to spare.
        QTest::addRow("700 million and a half unit") << 700000000.00005 << 700000000.0001;
        QTest::addRow("700 million and less than half") << 700000000.00004 << 700000000.0;
        QTest::addRow("quantity cap") << 1e9 << 1e9;
        QTest::addRow("just under the quantity cap") << 999999999.9999 << 999999999.9999;
        QTest::addRow("rounds up to the quantity cap") << 999999999.99995 << 1e9;
        QTest::addRow("just over the quantity cap") << 1000000000.0001 << 1000000000.0001;
        QTest::addRow("money cap") << 1e12 << 1e12;
        QTest::addRow("a unit under the money cap") << 999999999999.9999 << 999999999999.9999;
        QTest::addRow("sum near the money cap") << 0.1 + 999999999999.8 << 999999999999.9;
    }
    void roundsToFourDecimals()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        // Exactly the double nearest the decimal: no fuzz in this comparison.
        QVERIFY2(StockMath::r4(value) == rounded, qPrintable(QString::number(StockMath::r4(value), 'f', 6) +
                                                             u" for "_s + QString::number(value, 'g', 17)));
        // QCOMPARE on doubles tolerates a relative difference of about one part in 10^12, which
        // near the money cap is a whole unit. The strict check is therefore the == above; this one
        // alone would let wrong fourth decimals pass for large amounts.
        QCOMPARE(StockMath::r4(value), rounded);
    }

    void addsAtWeightedAveragePrice_data()
    {
        QTest::addColumn<double>("q0");
        QTest::addColumn<double>("p0");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("q1");
        QTest::addColumn<double>("p1");
        // (10 * 100 + 30 * 120) / 40 = 4600 / 40 = 115. The columns are the quantity and price
        // before, the quantity and price added, and the quantity and price expected after.
        QTest::addRow("documented example") << 10.0 << 100.0 << 30.0 << 120.0 << 40.0 << 115.0;
        QTest::addRow("empty row takes the price") << 0.0 << 0.0 << 5.0 << 80.0 << 5.0 << 80.0;
        // A price left on a row with no quantity has no weight: (0 * 55 + 5 * 80) / 5 = 80.
        QTest::addRow("empty row with a stale price") << 0.0 << 55.0 << 5.0 << 80.0 << 5.0 << 80.0;
        QTest::addRow("free goods lower the average") << 10.0 << 90.0 << 10.0 << 0.0 << 20.0 << 45.0;
        // (0.5 * 650 + 0.25 * 700) / 0.75 = 500 / 0.75 = 666.666..., which is kept as 666.6667.
        // The average is rounded to four decimals like other prices.
        QTest::addRow("fractional quantities") << 0.5 << 650.0 << 0.25 << 700.0 << 0.75 << 666.6667;
    }
    void addsAtWeightedAveragePrice()
    {
        QFETCH(double, q0);
        QFETCH(double, p0);
        QFETCH(double, q);
        QFETCH(double, p);
        QFETCH(double, q1);
        QFETCH(double, p1);
        // The extra parentheses keep the comma inside the braces from being read by the macro as a
        // separator between arguments.
        QCOMPARE(StockMath::add({q0, p0}, q, p), (StockMath::Row{q1, p1}));
    }

    void transferKeepsTheTotal()
    {
        // What leaves the source arrives at the destination, at the source's price.
        const StockMath::Row source{25.5, 115};
        // The quantities are multiples of a quarter, which binary holds exactly, so a difference
        // in the totals would come from the arithmetic under test and not from the way the numbers
        // are stored.
        const StockMath::Row destination{4, 100};
        const StockMath::Row after = StockMath::take(source, 10.25);
        const StockMath::Row arrived = StockMath::add(destination, 10.25, source.price);
        QCOMPARE(after, (StockMath::Row{15.25, 115}));
        QCOMPARE(after.quantity + arrived.quantity, source.quantity + destination.quantity);
        // (400 + 1178.75) / 14.25 is about 110.7895. The source keeps its price of 115 when goods
        // are taken out; only the receiving row is averaged.
        QCOMPARE(arrived.price, StockMath::r4((4 * 100 + 10.25 * 115) / 14.25));
    }

    void changeReplacesOnlyWhatIsGiven()
    {
        const double quantity = 7;
        const double price = 12.34567;
        // Both values are passed by pointer, and a null pointer means the field was not given.
        // This keeps "not given" apart from a given zero.
        QCOMPARE(StockMath::change({3, 10}, &quantity, nullptr), (StockMath::Row{7, 10}));
        // A given price goes through the four-decimal rounding: 12.34567 becomes 12.3457, while
        // the quantity stays at 3.
        QCOMPARE(StockMath::change({3, 10}, nullptr, &price), (StockMath::Row{3, 12.3457}));
    }

    void businessDaysRunOnTheFixedOffset()
    {
        const BusinessClock clock(3 * 3600);
        // At three hours ahead of UTC, 5 March begins at 21:00 UTC on 4 March. The end is the
        // first instant of the next business day, so a range query must include the start and
        // exclude the end or a boundary record is counted twice.
        const auto [start, end] = clock.dayBounds(QDate(2024, 3, 5));
        QCOMPARE(start, QDateTime(QDate(2024, 3, 4), QTime(21, 0), Qt::UTC));
        QCOMPARE(end, QDateTime(QDate(2024, 3, 5), QTime(21, 0), Qt::UTC));
        const QDateTime instant(QDate(2024, 3, 5), QTime(6, 7, 8, 123), Qt::UTC);
        // The business-time form carries no zone mark, while the UTC form below ends in Z. The
        // same instant reads 09:07 in one and 06:07 in the other, so the two texts must not be
        // mixed or compared.
        QCOMPARE(clock.toWire(instant), u"2024-03-05T09:07:08.123"_s);
        QCOMPARE(BusinessClock::toUtcWire(instant), u"2024-03-05T06:07:08.123Z"_s);
        // These two instants are one millisecond apart and fall on different business days: the
        // boundary itself already belongs to the new day.
        QCOMPARE(clock.dayOf(QDateTime(QDate(2024, 3, 4), QTime(21, 0), Qt::UTC)), QDate(2024, 3, 5));
        QCOMPARE(clock.dayOf(QDateTime(QDate(2024, 3, 4), QTime(20, 59, 59, 999), Qt::UTC)), QDate(2024, 3, 4));
        // The sign covers the minutes as well as the hours: -04:30 is -(14400 + 1800) = -16200
        // seconds, not -14400 + 1800. A bare hour such as "3" is refused.
        QCOMPARE(BusinessClock::parseOffset(u"-04:30"_s), std::optional<int>(-(4 * 3600 + 1800)));
        QCOMPARE(BusinessClock::parseOffset(u"3"_s), std::nullopt);
    }

    void dayKeys_data()
    {
        // A key must be a real calendar day, written with two-digit month and day, in the years
        // 2000 to 2099. 2024-02-29 passes and 2023-02-29 does not.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addRow("plain") << u"2024-03-05"_s << true;
        QTest::addRow("leap day") << u"2024-02-29"_s << true;
        QTest::addRow("no such day") << u"2023-02-29"_s << false;
        QTest::addRow("before 2000") << u"1999-12-31"_s << false;
        QTest::addRow("after 2099") << u"2100-01-01"_s << false;
        QTest::addRow("short form") << u"2024-3-5"_s << false;
        QTest::addRow("with time") << u"2024-03-05T00:00"_s << false;
    }
    void dayKeys()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(BusinessClock::parseDayKey(text).has_value(), valid);
    }

    void rateLimiterForgetsWhatHasPassed()
    {
        qint64 now = 0;
        // The limiter asks this function for the time, in milliseconds, so a test moves time on by
        // changing `now` and never has to sleep.
        RateLimiter limiter([&now] { return now; });
        // The 40 failures spread over seven names and three addresses. name0 is hit at i = 0, 7,
        // 14, 21, 28 and 35, six times in all, which the check below expects to be enough to lock
        // it.
        for (int i = 0; i < 40; ++i)
            limiter.loginFailed(u"name%1"_s.arg(i % 7), u"10.0.0.%1"_s.arg(i % 3));
        for (int i = 0; i < 25; ++i) {
            limiter.admitLogin(i);
            limiter.admitRefresh(i);
            limiter.admitSignup(u"10.1.0.%1"_s.arg(i));
        }
        QVERIFY(limiter.entries() > 0);
        QVERIFY(limiter.nameLockedFor(u"name0"_s).has_value());
        // Past the longest window (an hour for sign-ups) nothing is kept.
        now += 61 * 60 * 1000;
        // No request arrives between moving the clock and asking, so old entries must not depend
        // on a further attempt by the same name or address to go away. Otherwise passing visitors
        // would fill the memory for good.
        QCOMPARE(limiter.entries(), 0);
        QVERIFY(!limiter.nameLockedFor(u"name0"_s).has_value());
    }

    void rateLimiterCountsPerAccountAndAddress()
    {
        qint64 now = 0;
        RateLimiter limiter([&now] { return now; });
        // An account may log in 20 times in a minute and refresh 60 times, each with its own
        // count: using up one leaves the other whole, and account 8 is not affected by account 7.
        for (int i = 0; i < 20; ++i)
            QVERIFY(limiter.admitLogin(7));
        QVERIFY(!limiter.admitLogin(7));
        QVERIFY(limiter.admitLogin(8));
        for (int i = 0; i < 60; ++i)
            QVERIFY(limiter.admitRefresh(7));
        QVERIFY(!limiter.admitRefresh(7));
        // Exactly 60 seconds after the counted calls they no longer weigh, so the limit is a
        // window that moves on and not a lasting lock.
        now += 60 * 1000;
        QVERIFY(limiter.admitLogin(7));
        QVERIFY(limiter.admitRefresh(7));

        // Failures from one address, each under another name, 5 s apart: none
        // is slowed, and the address locks at the thirtieth.
        for (int i = 0; i < 30; ++i) {
            now += 5000;
            QVERIFY(!limiter.loginFailed(u"n%1"_s.arg(i), u"10.0.0.1"_s).has_value());
        }
        // The first thirty failures each returned no wait; this one, with no time passed since the
        // thirtieth, meets the lock. The name "another" is new, so the 15 comes from the address
        // alone, and the same name from a second address is free in the next check.
        QCOMPARE(limiter.loginFailed(u"another"_s, u"10.0.0.1"_s).value_or(0), 15);
        QVERIFY(!limiter.loginFailed(u"another"_s, u"10.0.0.2"_s).has_value());
        // Past ten failures, quick ones from an address are slowed.
        for (int i = 0; i < 10; ++i) {
            now += 5000;
            limiter.loginFailed(u"m%1"_s.arg(i), u"10.0.0.3"_s);
        }
        // The eleventh failure follows the tenth without a pause and is told to wait. After
        // another five seconds a failure from the same address draws no wait again, so this
        // slowing looks at the gap between failures and not at their number alone.
        QCOMPARE(limiter.loginFailed(u"m"_s, u"10.0.0.3"_s).value_or(0), 1);
        now += 5000;
        QVERIFY(!limiter.loginFailed(u"m"_s, u"10.0.0.3"_s).has_value());
    }

    void passwordPoolTurnsAwayWorkBeyondItsCapacity()
    {
        PasswordPool pool(2, 2);
        QSemaphore started;
        QSemaphore release;
        std::vector<std::thread> holders;
        // Occupies one place in the pool from a separate thread. It returns true only once the
        // work is running, or false after ten seconds, so the checks that follow never race with a
        // thread still on its way in.
        const auto hold = [&](const QString &owner) {
            // `owner` is captured by value because the caller's temporary string may be gone
            // before the thread reads it. The pool and semaphores are captured by reference, so
            // the threads must be joined before this test leaves them.
            holders.emplace_back([&, owner] {
                pool.run(owner, [&] {
                    started.release();
                    release.acquire();
                    return true;
                });
            });
            return started.tryAcquire(1, 10000);
        };
        QVERIFY(hold(u"10.0.0.1"_s));
        // One owner holds one place at most, even with room left.
        QVERIFY(!pool.run(u"10.0.0.1"_s, [] { return true; }).has_value());
        QVERIFY(hold(u"10.0.0.2"_s));
        // Both are running: the pool is full and a third is turned away at once.
        QVERIFY(!pool.run(u"10.0.0.3"_s, [] { return true; }).has_value());
        // One permit for each blocked job. The joins that follow make sure both calls to run have
        // returned before the pool is used again, otherwise the first address could still be
        // holding its place.
        release.release(2);
        for (auto &holder : holders)
            holder.join();
        // Once its earlier work is done, an owner is admitted again, and run hands back what the
        // work returned. An empty result is how a refusal is told apart from a result.
        QCOMPARE(pool.run(u"10.0.0.1"_s, [] { return 42; }).value_or(0), 42);
    }

    void anAddressThrottledBeforeAnyHashing()
    {
        qint64 now = 0;
        RateLimiter limiter([&now] { return now; });
        const QString address = u"10.0.0.5"_s;
        // The check comes before each failure is counted, so it sees zero to nine earlier
        // failures. Though they are only 100 ms apart, none of these counts slows the address.
        for (int i = 0; i < 10; ++i) {
            QVERIFY(!limiter.addressThrottled(address).has_value());
            now += 100;
            limiter.loginFailed(u"n%1"_s.arg(i), address);
        }
        // Ten failures, the last just now: slowed for the next two seconds.
        QCOMPARE(limiter.addressThrottled(address).value_or(0), 1);
        QVERIFY(!limiter.addressThrottled(u"10.0.0.6"_s).has_value());
        // The last failure was exactly 2000 ms ago at this point, and the address is free again:
        // the end of the delay is not part of it.
        now += 2000;
        QVERIFY(!limiter.addressThrottled(address).has_value());
        // Together with the ten before, these make thirty failures and lock the address. The
        // answer is in whole minutes rounded up: a lock of 15 minutes has 14 left after 60
        // seconds, while the two-second delay above reads as 1.
        for (int i = 0; i < 20; ++i)
            limiter.loginFailed(u"m%1"_s.arg(i), address);
        now += 60 * 1000;
        QCOMPARE(limiter.addressThrottled(address).value_or(0), 14);
    }

    void postgresUrlsCarryOnlySslmode_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("sslMode"); // "!" when the URL is refused
        QTest::addRow("none") << u"postgres://ovra@db.example:5432/ovra"_s << QString();
        QTest::addRow("require") << u"postgres://ovra@db.example/ovra?sslmode=require"_s << u"require"_s;
        QTest::addRow("verify-full") << u"postgresql://ovra@db.example/ovra?sslmode=verify-full"_s << u"verify-full"_s;
        QTest::addRow("unknown mode") << u"postgres://ovra@db.example/ovra?sslmode=sometimes"_s << u"!"_s;
        // %20 decodes to a space, so the mode would read "require host=x". Pasted into a
        // space-separated list of connection options, that would bring in a second option, which
        // is why the decoded mode must match a known name in full.
        QTest::addRow("mode with an extra option")
            << u"postgres://ovra@db.example/ovra?sslmode=require%20host=x"_s << u"!"_s;
        QTest::addRow("another option") << u"postgres://ovra@db.example/ovra?host=evil.example"_s << u"!"_s;
        QTest::addRow("sslmode then another option")
            << u"postgres://ovra@db.example/ovra?sslmode=require&options=-c%20x"_s << u"!"_s;
    }
    void postgresUrlsCarryOnlySslmode()
    {
        QFETCH(QString, url);
        QFETCH(QString, sslMode);
        QString error;
        const auto target = Database::parseUrl(url, &error);
        // A refusal must come with a text for the operator. The early return keeps the lines below
        // from reading a target that does not exist.
        if (sslMode == u"!"_s) {
            QVERIFY(!target);
            QVERIFY(!error.isEmpty());
            return;
        }
        QVERIFY2(target, qPrintable(error));
        QCOMPARE(target->sslMode, sslMode);
    }

    void sqliteIsDurableAndPrivate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"test.sqlite"_s);
        Database::Target target;
        target.sqlitePath = path;
        {
            Database database(target);
            QSqlDatabase db = database.connection();
            QSqlQuery pragma(db);
            // The synchronous setting belongs to a connection, not to the file, so it has to be
            // asked of the connection the server itself hands out. A separately opened one would
            // show only its own setting.
            QVERIFY(pragma.exec(u"PRAGMA synchronous"_s) && pragma.next());
            QCOMPARE(pragma.value(0).toInt(), 2); // FULL: a committed sale survives a power cut
            QVERIFY(QSqlQuery(db).exec(u"CREATE TABLE t (x INTEGER)"_s));
            QVERIFY(QSqlQuery(db).exec(u"INSERT INTO t VALUES (1)"_s));
            // In write-ahead mode SQLite keeps -wal and -shm beside the database while it is in
            // use. They carry the same rows or the index to them, so they need the same rights,
            // and they are checked here while the connection is still open.
            for (const char *suffix : {"", "-wal", "-shm"}) {
                const QString file = path + QLatin1String(suffix);
                QVERIFY2(QFile::exists(file), qPrintable(file));
                // The User flags tell what the current user may do and vary with who runs the
                // test, so they are masked out. What remains must be read and write for the owner,
                // with nothing for group or others.
                QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
                         QFile::ReadOwner | QFile::WriteOwner);
            }
        }
    }

    void writersQueuedTogetherShareACommitAndFailAlone()
    {
        QTemporaryDir dir;
        Database::Target target;
        target.sqlitePath = dir.filePath(u"shared.sqlite"_s);
        Database database(target);
        Sql::execFixed(database.connection(), u"CREATE TABLE t (x INTEGER)"_s);

        // Each writer inserts its number; the third one's work is refused after its insert.
        std::array<QString, 4> outcome;
        const auto write = [&](int n) {
            try {
                // runShared lets the work of several callers go in one commit, yet each caller
                // gets its own result: an exception thrown in one piece of work comes back to the
                // thread that brought it.
                Transaction::runShared(database, [n](Transaction &transaction) {
                    Sql(transaction.db(), u"INSERT INTO t VALUES (?)"_s).bind(n).exec();
                    if (n == 2)
                        throw ApiError(400, u"refused"_s);
                });
                // Each thread writes only its own element, so the array needs no lock. The main
                // thread reads it after the joins.
                outcome[size_t(n)] = u"done"_s;
            } catch (const ApiError &error) {
                outcome[size_t(n)] = error.output();
            }
        };
        // The first writer leads and waits for the lock this test holds; the
        // other three queue behind it and then go as one transaction.
        std::vector<std::thread> writers;
        {
            QMutexLocker held(&database.writeLock());
            writers.emplace_back(write, 0);
            QTRY_COMPARE(database.writeGroup().waiting(), 0);
            for (int n = 1; n <= 3; ++n)
                writers.emplace_back(write, n);
            // The lock may go only when all three are queued; released earlier, the late ones
            // could end up in a commit of their own and nothing shared would be tested.
            QTRY_COMPARE(database.writeGroup().waiting(), 3);
        }
        for (std::thread &writer : writers)
            writer.join();

        // Writer 2 had already inserted its row when it threw. That its number is missing below
        // while 1 and 3 are there shows that its insert alone was undone inside the common
        // transaction.
        QCOMPARE(outcome, (std::array<QString, 4>{u"done"_s, u"done"_s, u"refused"_s, u"done"_s}));
        QSqlQuery rows(database.connection());
        QVERIFY(rows.exec(u"SELECT group_concat(x) FROM (SELECT x FROM t ORDER BY x)"_s) && rows.next());
        QCOMPARE(rows.value(0).toString(), u"0,1,3"_s);
    }

    void theLogIsCopiedBackBesideTheWritersAndWhollyAtTheEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"log.sqlite"_s);
        Database::Target target;
        target.sqlitePath = path;
        // 40 commits of 40 rows make 1,600 rows. Each blob of 4000 bytes takes up nearly a whole
        // page at SQLite's usual page size of 4096, so pages of log and rows come to about the
        // same number.
        constexpr int commits = 40;
        constexpr int rowsPerCommit = 40;
        {
            Database database(target);
            Sql::execFixed(database.connection(), u"CREATE TABLE t (x BLOB)"_s);
            // Commits first go to the log beside the database, so the main file grows past this
            // size only when pages are copied back. Its size is thus a sign of checkpointing that
            // needs no access to the server's internals.
            const qint64 emptySize = QFileInfo(path).size();
            // About 1,600 pages of log: past the point where a checkpoint starts.
            for (int n = 0; n < commits; ++n) {
                Transaction::run(database, [&](Transaction &transaction) {
                    for (int row = 0; row < rowsPerCommit; ++row)
                        Sql::execFixed(transaction.db(), u"INSERT INTO t VALUES (zeroblob(4000))"_s);
                });
            }
            // Commits leave the copying to the checkpointer: without it the log would grow without end.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > emptySize, 30000);
        }
        // Closed: everything is in the file itself, nothing is left in the log.
        QVERIFY(!QFile::exists(path + u"-wal"_s) || QFileInfo(path + u"-wal"_s).size() == 0);
        // A plain Qt connection under its own name reads the file independently of the Database
        // class, which has been destroyed by now.
        QSqlDatabase plain = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"plain"_s);
        plain.setDatabaseName(path);
        QVERIFY(plain.open());
        {
            QSqlQuery count(plain);
            QVERIFY(count.exec(u"SELECT COUNT(*) FROM t"_s) && count.next());
            QCOMPARE(count.value(0).toInt(), commits * rowsPerCommit);
        }
        plain.close();
        // Qt expects no handle or query to refer to a connection when it is removed. The query
        // ended with its block above, and assigning an empty handle drops this last reference.
        plain = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"plain"_s);
    }

    void writesUseTheRightsOfTheirOwnTransaction()
    {
        QTemporaryDir dir;
        Database::Target target;
        target.sqlitePath = dir.filePath(u"rights.sqlite"_s);
        Database database(target);
        Migrations::apply(database);
        const BusinessClock clock;
        const QString now = u"2024-01-01T08:00:00.000Z"_s;
        QSqlDatabase db = database.connection();
        Sql::execFixed(db, u"INSERT INTO org (id, name, created_at) VALUES (1, 'Org', '%1')"_s.arg(now));
        Sql::execFixed(db, u"INSERT INTO store (id, org_id, name, name_key, type, created_at) "
                           "VALUES (1, 1, 'Shop', 'shop', 'Shop', '%1')"_s.arg(now));
        Sql::execFixed(db, u"INSERT INTO admin (id, org_id, first_name, last_name, email, role, password_hash, "
                           "created_at, updated_at) VALUES (1, 1, 'A', 'B', 'a@b.example', 'Manager', 'x', '%1', "
                           "'%1')"_s.arg(now));
        // This row alone puts the manager in the shop. Deleting it during the request changes the
        // caller's storeIds from {1} to an empty list, without touching the account or its
        // session.
        Sql::execFixed(db, u"INSERT INTO admin_store (admin_id, store_id, created_at) VALUES (1, 1, '%1')"_s.arg(now));

        Authenticator auth(database, clock, 30);
        // The session is opened while the manager still belongs to the shop, so the request below
        // authenticates with the old rights.
        const QString token = auth.openSession(db, 1, {});
        RateLimiter limiter;
        Outbox outbox(dir.filePath(u"outbox"_s), u"x@y.example"_s);
        PasswordPool passwords(1, 1);
        const ApiSettings settings;
        ListCache lists;
        Services services{database, settings, clock, auth, limiter, outbox, passwords, lists};

        // The handler takes the manager out of the shop after the request was
        // authenticated and before its write, as a head's request may.
        int attempts = 0;
        QList<QList<qint64>> storesSeenInWrites;
        Router router;
        router.add("POST", u"/probe"_s, Router::Access::signedIn, [&](RouteContext &ctx) {
            ++attempts;
            // Only the first run changes the rights, and it does so outside ctx.transaction. If
            // the repeat did it as well, the attempt count would no longer show that a single
            // change leads to a single repeat.
            if (attempts == 1)
                Sql::execFixed(ctx.db(), u"DELETE FROM admin_store WHERE admin_id = 1"_s);
            // The list is noted from within the write, so it grows only when the body truly runs,
            // and it holds the rights the write acted on.
            ctx.transaction([&](Transaction &) { storesSeenInWrites << ctx.caller().storeIds; });
            return ApiReply::ok({});
        });
        Dispatcher dispatcher(router, services);
        ApiRequest request;
        request.method = "POST";
        request.path = u"/api/probe"_s;
        request.authorization = "Bearer " + token.toLatin1();
        QCOMPARE(dispatcher.dispatch(request).reply.status, 200);
        // The first run finds on entering its transaction that the rights have changed, and its
        // body is not executed. The handler is then run again from the start with the caller read
        // afresh, so a handler must tolerate being repeated up to its transaction.
        QCOMPARE(attempts, 2);
        // The write ran once, with the rights as they were inside it.
        QCOMPARE(storesSeenInWrites, QList<QList<qint64>>{QList<qint64>{}});
    }

    void aSessionWhoseLastUseCannotBeRecordedStillReads()
    {
        QTemporaryDir dir;
        Database::Target target;
        target.sqlitePath = dir.filePath(u"touch.sqlite"_s);
        Database database(target);
        Migrations::apply(database);
        const BusinessClock clock;
        QSqlDatabase db = database.connection();
        Sql::execFixed(db, u"INSERT INTO org (id, name, created_at) VALUES (1, 'Org', '2024-01-01T08:00:00.000Z')"_s);
        Sql::execFixed(db, u"INSERT INTO admin (id, org_id, first_name, last_name, email, role, password_hash, "
                           "created_at, updated_at) VALUES (1, 1, 'A', 'B', 'a@b.example', 'Head', 'x', "
                           "'2024-01-01T08:00:00.000Z', '2024-01-01T08:00:00.000Z')"_s);
        Authenticator auth(database, clock, 30);
        const QString token = auth.openSession(db, 1, {});
        // Last used long ago, and every write of the session fails as on a full disk.
        Sql::execFixed(db, u"UPDATE session SET last_used_at = '2024-01-01T08:00:00.000Z'"_s);
        // RAISE(ABORT) makes each later UPDATE on this table fail. The trigger has to come after
        // the statement above, which would otherwise be refused itself and leave the session
        // looking freshly used, with nothing for authenticate to record.
        Sql::execFixed(db, u"CREATE TRIGGER full BEFORE UPDATE ON session BEGIN SELECT RAISE(ABORT, 'full'); END"_s);
        QCOMPARE(auth.authenticate("Bearer " + token.toLatin1(), {}).adminId, 1);
    }

    void outboxFilesReachTheDiskBeforeTheyAppear()
    {
        QTemporaryDir dir;
        // The recorded paths come from /proc with symbolic links resolved. The folder must be in
        // the same canonical form, or comparisons would miss when the temporary directory is
        // reached through a link.
        const QString folder = QFileInfo(dir.path()).canonicalFilePath() + u"/outbox"_s;
        Outbox outbox(folder, u"x@y.example"_s);
        // The list is shared by all tests in this process and is emptied here, so that positions
        // found below belong to this one mail.
        synced.clear();
        const QString path = outbox.write(u"a@b.example"_s, u"Subject"_s, u"Body"_s);
        const QString name = QFileInfo(path).fileName();
        // The bytes under the temporary name, then the folder once the file was renamed into it.
        const qsizetype file = synced.indexOf(folder + u"/.tmp-"_s + name);
        QVERIFY2(file >= 0, qPrintable(synced.join(u", "_s)));
        // The search starts after the draft's entry, because a sync of the folder before the file
        // was written proves nothing. Without the later one, a power cut could lose the new name
        // even though the bytes were saved.
        QVERIFY2(synced.indexOf(folder, file + 1) > file, qPrintable(synced.join(u", "_s)));
        QVERIFY(QFile::exists(path));
    }

    void demoMailsFollowTheCommittedSeed_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("committed") << false;
        QTest::newRow("failed") << true;
    }

    void demoMailsFollowTheCommittedSeed()
    {
        QFETCH(bool, fails);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath() + u"/outbox"_s;
        Database::Target target;
        target.sqlitePath = dir.filePath(u"seed.sqlite"_s);
        Database database(target);
        Migrations::apply(database);
        // The seed inserts expenses too, so this trigger makes it fail partway, inside its
        // transaction.
        if (fails)
            Sql::execFixed(database.connection(),
                           u"CREATE TRIGGER refuse BEFORE INSERT ON expense BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
        const BusinessClock clock;
        Outbox outbox(folder, u"x@y.example"_s);
        // What another connection sees of the accounts when each mail reaches
        // the disk under its temporary name, and when the folder is synced
        // after a mail was published.
        QList<qint64> seenByDrafts;
        QList<qint64> seenByPublished;
        onSync = [&](const QString &path) {
            // Sorts each sync by path: a name starting with .tmp- is a draft, the folder itself
            // means a finished rename, and anything else, such as a database file, is ignored.
            QList<qint64> *seen = path.startsWith(folder + u"/.tmp-"_s) ? &seenByDrafts
                                  : path == folder                      ? &seenByPublished
                                                                        : nullptr;
            if (!seen)
                return;
            // A separate connection sees only committed rows, which is the point: during the
            // seed's transaction it counts 0 accounts, afterwards 3. It is opened anew for each
            // sync and removed again, so it holds no old view of the data.
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
            other.setDatabaseName(target.sqlitePath);
            if (other.open()) {
                QSqlQuery count(other);
                count.exec(u"SELECT COUNT(*) FROM admin"_s);
                *seen << (count.next() ? count.value(0).toLongLong() : -1);
            }
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"other"_s);
        };
        bool threw = false;
        try {
            DemoSeed(database, clock, outbox).run();
        } catch (const std::exception &) {
            threw = true;
        }
        // Cleared before the first check, since a failing check returns at once and would leave a
        // callback pointing at locals that no longer exist.
        onSync = nullptr;
        QCOMPARE(threw, fails);
        // Drafts begin with a dot, so without the Hidden filter a forgotten one would go
        // unnoticed. A failed seed must leave none behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), fails ? 0 : 3);
        // Written before the commit, published after it.
        const QList<qint64> none;
        const QList<qint64> uncommitted{0, 0, 0};
        const QList<qint64> committed{3, 3, 3};
        // Three mails give three entries in each list. Zeros for the drafts and threes for the
        // folder fix the order: write all drafts, commit, then rename. With a failed seed both
        // lists are empty, so it never got as far as writing a draft.
        QCOMPARE(seenByDrafts, fails ? none : uncommitted);
        QCOMPARE(seenByPublished, fails ? none : committed);
    }

    void anAccountWhoseMailIsNotWrittenIsNotKept_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("draftFails");
        // Two routes times two kinds of failure give four rows, so both ways of creating an
        // account are held to the same rule.
        const QList<QByteArray> paths{"/api/auth/signup", "/api/admins"};
        for (const QByteArray &path : paths) {
            QTest::addRow("%s, the mail not written", path.constData()) << path << true;
            QTest::addRow("%s, the mail not moved into the outbox", path.constData()) << path << false;
        }
    }

    void anAccountWhoseMailIsNotWrittenIsNotKept()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, draftFails);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath() + u"/outbox"_s;
        Database::Target target;
        target.sqlitePath = dir.filePath(u"mail.sqlite"_s);
        Database database(target);
        Migrations::apply(database);
        const BusinessClock clock;
        QSqlDatabase db = database.connection();
        // The organisation and its head exist before the request, so the counts below start from
        // one organisation and no account with the new e-mail.
        Sql::execFixed(db, u"INSERT INTO org (id, name, created_at) VALUES (1, 'Org', '2024-01-01T08:00:00.000Z')"_s);
        Sql::execFixed(db, u"INSERT INTO admin (id, org_id, first_name, last_name, email, role, password_hash, "
                           "created_at, updated_at) VALUES (1, 1, 'A', 'B', 'head@b.example', 'Head', 'x', "
                           "'2024-01-01T08:00:00.000Z', '2024-01-01T08:00:00.000Z')"_s);
        Authenticator auth(database, clock, 30);
        const QString token = auth.openSession(db, 1, {});
        RateLimiter limiter;
        Outbox outbox(folder, u"x@y.example"_s);
        PasswordPool passwords(1, 1);
        const ApiSettings settings;
        ListCache lists;
        Services services{database, settings, clock, auth, limiter, outbox, passwords, lists};
        Router router;
        addAuthRoutes(router);
        addAdminRoutes(router);
        Dispatcher dispatcher(router, services);
        ApiRequest request;
        request.method = "POST";
        request.path = QString::fromLatin1(path);
        request.authorization = "Bearer " + token.toLatin1();
        request.remoteAddress = QHostAddress(u"10.0.0.1"_s);
        request.body = R"({"company_name": "New Co", "first_name": "New", "last_name": "Person",
                           "email": "new@b.example", "role": "Head"})";
        // A query that yields no row gives -1, which matches none of the expected counts. A broken
        // query is thus not mistaken for an empty table.
        const auto accounts = [&] {
            QSqlQuery count(db);
            count.exec(u"SELECT COUNT(*) FROM admin WHERE email = 'new@b.example'"_s);
            return count.next() ? count.value(0).toInt() : -1;
        };
        const auto orgs = [&] {
            QSqlQuery count(db);
            count.exec(u"SELECT COUNT(*) FROM org"_s);
            return count.next() ? count.value(0).toInt() : -1;
        };

        // A full disk: the draft's bytes, or the rename after the commit, fail.
        if (draftFails)
            fullFor = u"/.tmp-"_s;
        else
            renamesFail = true;
        // The faults are switched on for this one request and off again before any check, because
        // a failing check leaves the function and the globals would then spoil the tests that
        // follow.
        const int failed = dispatcher.dispatch(request).reply.status;
        fullFor.clear();
        renamesFail = false;
        QCOMPARE(failed, 500);
        // When only the rename fails, the account has already been committed, so a plain rollback
        // cannot account for this zero: the new rows have to be taken out again afterwards.
        QCOMPARE(accounts(), 0);
        // The one left is the organisation inserted above. A sign-up that failed must not leave
        // its new company behind without an account.
        QCOMPARE(orgs(), 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0);

        // Once there is room, the same e-mail is free.
        QCOMPARE(dispatcher.dispatch(request).reply.status, 201);
        QCOMPARE(accounts(), 1);
        // Counted with hidden files, so the retry leaves exactly the published mail and no draft
        // from either attempt.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void serverOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("environment"); // NAME=value, or empty
        QTest::addColumn<QString>("outcome");        // what was set, or the refusal

        QTest::addRow("defaults") << QStringList{} << QByteArray()
                                  << u"127.0.0.1:3000 30d signup demo=0 hide=0 256/64/30s"_s;
        // An IPv6 address is given in brackets to part it from the port, and is shown without
        // them, so [::1]:0 appears here as ::1:0.
        QTest::addRow("every kind given")
            << QStringList{u"--listen"_s, u"[::1]:0"_s, u"--token-days"_s,      u"7"_s, u"--signup"_s,
                           u"off"_s,      u"--demo"_s,  u"--max-connections"_s, u"9"_s}
            << QByteArray() << u"::1:0 7d closed demo=1 hide=0 9/64/30s"_s;
        // The variable's name is the option's name in capitals, with underscores for dashes, after
        // OVRA_SERVER_. "Yes" with a capital switches the option on.
        QTest::addRow("from the environment")
            << QStringList{} << QByteArray("OVRA_SERVER_HIDE_COSTS_FROM_EMPLOYEES=Yes")
            << u"127.0.0.1:3000 30d signup demo=0 hide=1 256/64/30s"_s;
        // "x" is no number and would be refused if it were used. The row passes only when a value
        // on the command line keeps the variable from being looked at.
        QTest::addRow("the command line before the environment")
            << QStringList{u"--connection-timeout"_s, u"5"_s} << QByteArray("OVRA_SERVER_CONNECTION_TIMEOUT=x")
            << u"127.0.0.1:3000 30d signup demo=0 hide=0 256/64/5s"_s;
        // The message names the option even though the value came from the environment, so both
        // sources share one set of checks and texts.
        QTest::addRow("a bad value from the environment") << QStringList{} << QByteArray("OVRA_SERVER_TOKEN_DAYS=0")
                                                          << u"--token-days must be a number of days from 1 to 3650"_s;
        QTest::addRow("a count out of range") << QStringList{u"--connection-timeout"_s, u"3601"_s} << QByteArray()
                                              << u"--connection-timeout must be a number from 1 to 3600"_s;
        QTest::addRow("a name for an address")
            << QStringList{u"--listen"_s, u"shop:80"_s} << QByteArray()
            << u"--listen must be HOST:PORT with a numeric address, e.g. 127.0.0.1:3000"_s;
        QTest::addRow("a sender of two lines")
            << QStringList{u"--mail-from"_s, u"a\nb"_s} << QByteArray() << u"--mail-from must be one line"_s;
        QTest::addRow("a certificate without its key")
            << QStringList{u"--tls-cert"_s, u"c.pem"_s} << QByteArray() << u"--tls-cert and --tls-key go together"_s;
        QTest::addRow("an unknown option")
            << QStringList{u"--colour"_s} << QByteArray() << u"Unknown option 'colour'."_s;
    }

    /// The options the tables below look at, in one line.
    static QString described(const ServerConfig &config)
    {
        // Each arg call fills the lowest marker still open, so the order of the calls must follow
        // the numbers in the text. A change to this format has to be made in the expected outcomes
        // of both tables.
        return u"%1:%2 %3d %4 demo=%5 hide=%6 %7/%8/%9s"_s.arg(config.listenAddress.toString())
            .arg(config.listenPort)
            .arg(config.tokenDays)
            .arg(config.signupOpen ? u"signup"_s : u"closed"_s)
            .arg(int(config.demo))
            .arg(int(config.hideCostsFromEmployees))
            .arg(config.maxConnections)
            .arg(config.maxConnectionsPerAddress)
            .arg(config.connectionTimeoutSeconds);
    }

    void serverOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, environment);
        QFETCH(QString, outcome);
        // Without an environment entry indexOf gives -1, and left(-1) returns the whole, empty
        // array. The name is then empty, and the conditions around qputenv and qunsetenv keep it
        // from being used.
        const QByteArray name = environment.left(environment.indexOf('='));
        if (!environment.isEmpty())
            qputenv(name.constData(), environment.mid(name.size() + 1));
        QString error;
        const auto config = ServerConfig::parse(QStringList{u"ovra-server"_s} + arguments, &error);
        if (!environment.isEmpty())
            qunsetenv(name.constData());
        // Settings and refusal share one column: a row that expects a refusal fails when parsing
        // succeeds, and the other way round.
        const QString seen = config ? described(*config) : error;
        QCOMPARE(seen, outcome);
    }

    void serverOptionsFromAFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("outcome");
        // Comments and blank lines are skipped, and spaces around the name, the equals sign and
        // the value do not count. Switches need a written value here, unlike --demo on the command
        // line.
        QTest::addRow("every kind of line")
            << QByteArray("# the shop's server\n\nlisten = 0.0.0.0:3100\n  token-days=7  \nsignup = off\n"
                          "demo = true\nhide-costs-from-employees = false\n")
            << QStringList{} << u"0.0.0.0:3100 7d closed demo=1 hide=0 256/64/30s"_s;
        // Precedence is settled option by option: token-days becomes 2 from the command line,
        // while max-connections stays at the file's 9.
        QTest::addRow("the command line wins")
            << QByteArray("token-days = 7\nmax-connections = 9\n") << QStringList{u"--token-days"_s, u"2"_s}
            << u"127.0.0.1:3000 2d signup demo=0 hide=0 9/64/30s"_s;
        QTest::addRow("a bad value in the file is refused")
            << QByteArray("# x\ntoken-days = 0\n") << QStringList{}
            << u"--token-days must be a number of days from 1 to 3650"_s;
        QTest::addRow("an unknown name") << QByteArray("\ncolour = blue\n") << QStringList{}
                                         << u"FILE:2: unknown option 'colour'"_s;
        QTest::addRow("a line without a value")
            << QByteArray("listen\n") << QStringList{} << u"FILE:1: expected name = value"_s;
        // The file is stricter than the environment, which takes "Yes" for a switch; here only
        // true and false are accepted.
        QTest::addRow("a switch takes true or false")
            << QByteArray("demo = yes\n") << QStringList{} << u"FILE:1: demo must be true or false"_s;
        QTest::addRow("the file cannot name itself")
            << QByteArray("config = /etc/other.conf\n") << QStringList{} << u"FILE:1: unknown option 'config'"_s;
    }

    void serverOptionsFromAFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, arguments);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"ovra-server.conf"_s);
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(file) == file.size());
        // Closing flushes the buffered bytes to the file. The parser opens it by path and might
        // otherwise read it empty.
        written.close();
        QString error;
        const auto config = ServerConfig::parse(QStringList{u"ovra-server"_s, u"--config"_s, path} + arguments, &error);
        // The temporary path differs from run to run, so it is replaced by a fixed word before
        // comparing.
        const QString seen = config ? described(*config) : error.replace(path, u"FILE"_s);
        QCOMPARE(seen, outcome);
        QString missing;
        // A configuration file that was asked for but cannot be read stops the start; falling back
        // silently to the defaults would run a server the operator did not set up.
        QVERIFY(!ServerConfig::parse({u"ovra-server"_s, u"--config"_s, dir.filePath(u"none"_s)}, &missing));
        QVERIFY2(missing.startsWith(u"--config cannot read "_s), qPrintable(missing));
    }

    void phoneNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        // Spaces, brackets and dashes are dropped and a leading plus is kept. A plus further in or
        // a letter refuses the whole number; neither is simply skipped.
        QTest::addRow("local") << u"0911 000 001"_s << u"0911000001"_s;
        QTest::addRow("international with punctuation") << u"+251 (91) 100-0001"_s << u"+251911000001"_s;
        QTest::addRow("too short") << u"12345"_s << QString();
        QTest::addRow("too long") << u"1234567890123456"_s << QString();
        QTest::addRow("letters") << u"0911abc001"_s << QString();
        QTest::addRow("plus inside") << u"09+11000001"_s << QString();
    }
    void phoneNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        // A refusal is turned into an empty string, which is what the refused rows of the table
        // expect.
        QCOMPARE(BodyReader::normalisePhone(text).value_or(QString()), normalised);
    }

    void versionsCompareAsDottedNumbers()
    {
        // The parts are compared as numbers: 10 is greater than 5, though as text "1.0.10" sorts
        // before "1.0.5". Missing parts count as zero, so 1.0 equals 1.0.0.
        QCOMPARE(Dispatcher::compareVersions(u"1.0.10"_s, u"1.0.5"_s), 1);
        QCOMPARE(Dispatcher::compareVersions(u"1.0"_s, u"1.0.0"_s), 0);
        QCOMPARE(Dispatcher::compareVersions(u"0.9.9"_s, u"1"_s), -1);
    }

    void jsonKeepsKeyOrderAndWholeNumbers()
    {
        JsonStream object;
        object.beginObject();
        // z is written before a on purpose, since QJsonObject sorts its keys. The whole text is
        // compared below because parsing it would hide the order. A double with no fraction is
        // written as 5, not 5.0.
        object.field(u"z", 5.0);
        object.field(u"a", 2.5);
        object.field(u"text", u"quote \" and\nline"_s);
        object.field(u"none", nullptr);
        object.endObject();
        const QByteArray expected = "{\"z\":5,\"a\":2.5,\"text\":\"quote \\\" and\\nline\",\"none\":null}";
        QCOMPARE(object.take(), expected);
    }

    void writerSpellsEachValue_data()
    {
        QTest::addColumn<QVariant>("value");
        // The text the value must read back as; null when it is no text or cannot travel.
        QTest::addColumn<QString>("readsBack");
        // The exact spelling; empty when only the reading back is checked.
        QTest::addColumn<QByteArray>("spelling");
        // Adds a row that is checked by parsing only. The text may be escaped in more than one
        // valid way, so no spelling is demanded.
        const auto text = [](const QString &t) {
            QTest::newRow(qPrintable(t.left(12))) << QVariant(t) << t << QByteArray();
        };
        text(u"Central Shop"_s);
        text(u"q\"b\\n\nr\rt\t\u0001\u001f\u007f"_s);
        text(u"Ünïcödé ☕ 日本"_s);
        text(QString::fromUtf8("emoji \xF0\x9F\x98\x80 end"));
        text(u""_s);
        QTest::newRow("escapes") << QVariant(u"q\"b\\\n\u0001"_s) << QString()
                                 << QByteArray("\"q\\\"b\\\\\\n\\u0001\"");
        // Half of a surrogate pair cannot be expressed in UTF-8. The row asks only that the output
        // still parses, not that the character survives.
        QTest::newRow("lone surrogate") << QVariant(u"a"_s + QChar(0xd800) + u"b"_s) << QString() << QByteArray();
        QTest::newRow("whole") << QVariant(-9007199254740991.0) << QString() << QByteArray("-9007199254740991");
        QTest::newRow("beyond 2^53") << QVariant(1e21) << QString() << QByteArray("1e+21");
        // The writer does not round: it gives enough digits to get the same double back. Rounding
        // to four decimals belongs to the stock arithmetic and has to be done before.
        QTest::newRow("fraction") << QVariant(0.1 + 0.2) << QString() << QByteArray("0.30000000000000004");
        QTest::newRow("small fraction") << QVariant(0.0001) << QString() << QByteArray("1e-04");
        // JSON has no way to write infinity, and one such value would make the whole reply
        // unreadable, so null takes its place.
        QTest::newRow("non-finite") << QVariant(std::numeric_limits<double>::infinity()) << QString()
                                    << QByteArray("null");
        QTest::newRow("id") << QVariant(qint64(9007199254740991)) << QString() << QByteArray("9007199254740991");
        QTest::newRow("flag") << QVariant(false) << QString() << QByteArray("false");
        QTest::newRow("null") << QVariant() << QString() << QByteArray("null");
    }

    void writerSpellsEachValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, readsBack);
        QFETCH(QByteArray, spelling);
        // Chooses the overload from the type held in the variant. A variant with no value has none
        // of the listed types and ends in the default branch as null.
        const auto write = [&](JsonStream &out) {
            switch (value.typeId()) {
            case QMetaType::QString:
                return out.value(value.toString());
            case QMetaType::Double:
                return out.value(value.toDouble());
            case QMetaType::LongLong:
                return out.value(value.toLongLong());
            case QMetaType::Bool:
                return out.value(value.toBool());
            default:
                return out.null();
            }
        };
        JsonStream single;
        write(single);
        const QByteArray alone = single.take();
        if (!spelling.isEmpty())
            QCOMPARE(alone, spelling);

        // As a field, in a list, and copied as written text: commas and keys fall in place.
        JsonStream stream;
        stream.beginObject();
        stream.key(u"v");
        write(stream);
        stream.key(u"list");
        stream.beginArray();
        write(stream);
        // raw puts in text that is already JSON and does not escape it, yet it must count as an
        // element of the list so that the comma before it is written.
        stream.raw(alone);
        stream.endArray();
        stream.endObject();
        const QByteArray text = stream.take();
        QCOMPARE(text, "{\"v\":" + alone + ",\"list\":[" + alone + "," + alone + "]}");
        QJsonParseError error;
        // Qt's own parser judges the result, so a mistake shared by the writer and the expected
        // text above would still show.
        const QJsonObject read = QJsonDocument::fromJson(text, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        if (!readsBack.isNull())
            QCOMPARE(read.value(u"v"_s).toString(), readsBack);
    }

    void timesAreStoredAsUtcTextToTheMillisecond_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("stored");
        const QDate day(2024, 3, 5);
        QTest::newRow("plain") << QDateTime(day, QTime(6, 7, 8, 123), Qt::UTC) << u"2024-03-05T06:07:08.123Z"_s;
        QTest::newRow("midnight") << QDateTime(day, QTime(0, 0), Qt::UTC) << u"2024-03-05T00:00:00.000Z"_s;
        QTest::newRow("last millisecond")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999), Qt::UTC) << u"2024-12-31T23:59:59.999Z"_s;
        // The year is padded to four digits. With a fixed width for each part, comparing the
        // stored texts gives the same order as comparing the times.
        QTest::newRow("early year") << QDateTime(QDate(987, 1, 2), QTime(3, 4, 5, 6), Qt::UTC)
                                    << u"0987-01-02T03:04:05.006Z"_s;
        // 01:30 on 1 March at three hours ahead is 22:30 UTC on the day before, which in 2024 is
        // 29 February.
        QTest::newRow("offset into the day before")
            << QDateTime(QDate(2024, 3, 1), QTime(1, 30), Qt::OffsetFromUTC, 3 * 3600) << u"2024-02-29T22:30:00.000Z"_s;
        QTest::newRow("none") << QDateTime() << QString();
    }

    void timesAreStoredAsUtcTextToTheMillisecond()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, stored);
        const QVariant value = Sql::timeValue(time);
        QCOMPARE(value.typeId(), int(QMetaType::QString));
        QCOMPARE(value.toString(), stored);
        // An invalid time becomes a null that still has the type of a string, so it is stored as
        // NULL and not as an empty text.
        QCOMPARE(value.isNull(), stored.isNull());
        if (time.isValid())
            QCOMPARE(Sql::parseTime(value), time.toUTC());
    }

    void valuesBoundTogetherStoreWhatBindStores()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"values"_s);
        db.setDatabaseName(u":memory:"_s);
        QVERIFY(db.open());
        {
            // The columns a to g have no declared type, so SQLite converts nothing and typeof
            // shows the kind each value was bound as.
            Sql::execFixed(db, u"CREATE TABLE t (k INTEGER PRIMARY KEY, a, b, c, d, e, f, g)"_s);
            const QString insert = u"INSERT INTO t (k, a, b, c, d, e, f, g) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
            const QVariantList values{QVariant(u"Ünï ☕"_s),
                                      QVariant(u""_s),
                                      QVariant(QString()),
                                      QVariant(QMetaType(QMetaType::QString)),
                                      QVariant(qint64(9007199254740991)),
                                      QVariant(0.1 + 0.2),
                                      QVariant(true)};
            // Row 1 is bound value by value and serves as the reference. Row 2 gets the same
            // values in one call and must come out identical.
            Sql one(db, insert);
            one.bind(qint64(1));
            for (const QVariant &value : values)
                one.bind(value);
            one.exec();
            QVariantList together{qint64(2)};
            together << values;
            Sql(db, insert).execValues(together);
            // Kept and run again with other values, as a batch's statements are.
            together[0] = qint64(3);
            together[1] = u"other"_s;
            Sql(db, insert).execValues(together);

            Sql read(db, u"SELECT k, typeof(a), a, typeof(b), b, typeof(c), typeof(d), typeof(e), e, typeof(f), f, "
                         u"typeof(g), g FROM t ORDER BY k"_s);
            read.exec();
            QList<QStringList> rows;
            while (read.next()) {
                QStringList row;
                // Column 0 is the key, which differs between the rows by design, so the comparison
                // starts at 1.
                for (int column = 1; column < 13; ++column)
                    row << read.value(column).toString();
                rows << row;
            }
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows.at(1), rows.at(0));
            QCOMPARE(rows.at(0),
                     (QStringList{u"text"_s, u"Ünï ☕"_s, u"text"_s, QString(), u"null"_s, u"null"_s, u"integer"_s,
                                  u"9007199254740991"_s, u"real"_s, u"0.30000000000000004"_s, u"integer"_s, u"1"_s}));
            QCOMPARE(rows.at(2).at(1), u"other"_s);

            // A unique index's refusal is told apart, as a re-sent batch relies on.
            try {
                // The list still has 3 as its key, which the row before last already took, so the
                // primary key refuses it.
                Sql(db, insert).execValues(together);
                QFAIL("a second row with the same key was stored");
            } catch (const DbError &error) {
                QVERIFY2(error.isUniqueViolation(), error.what());
            }
            // One value for eight placeholders is an error and not a row filled up with NULLs.
            QVERIFY_THROWS_EXCEPTION(DbError, Sql(db, insert).execValues(QVariantList{qint64(4)}));
            // The refused statement was left ready for the next run.
            together[0] = qint64(4);
            Sql(db, insert).execValues(together);
            Sql count(db, u"SELECT count(*) FROM t"_s);
            QVERIFY(count.exec().next());
            // Keys 1 to 4: the refused duplicate and the short list added nothing, and key 4 was
            // still free after the failed attempt to use it.
            QCOMPARE(count.id(0), 4);
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"values"_s);
    }

    void storedTimesReachTheWireAsTheClockWritesThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("offset");
        QTest::newRow("plain") << u"2024-03-05T06:07:08.123Z"_s << 3 * 3600;
        QTest::newRow("into the next year") << u"2024-12-31T22:59:59.999Z"_s << 3 * 3600;
        QTest::newRow("into a leap day") << u"2024-02-28T21:00:00.000Z"_s << 3 * 3600;
        // 02:30 less four and a half hours is 22:00 the day before, 29 February, so going
        // backwards has to know about leap years as well.
        QTest::newRow("back a day") << u"2024-03-01T02:30:00.000Z"_s << -(4 * 3600 + 1800);
        QTest::newRow("back a year") << u"2025-01-01T00:00:00.000Z"_s << -3600;
        // 2100 is no leap year, although it is divisible by four: two hours after 23:00 on 28
        // February it is 01:00 on 1 March.
        QTest::newRow("century") << u"2100-02-28T23:00:00.000Z"_s << 2 * 3600;
        QTest::newRow("not a date") << u"2024-02-30T00:00:00.000Z"_s << 0;
        QTest::newRow("other form") << u"2024-03-05T06:07:08Z"_s << 3 * 3600;
    }

    void storedTimesReachTheWireAsTheClockWritesThem()
    {
        QFETCH(QString, stored);
        QFETCH(int, offset);
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"times"_s);
        db.setDatabaseName(u":memory:"_s);
        QVERIFY(db.open());
        {
            const BusinessClock clock(offset);
            Sql row(db, u"SELECT ?"_s);
            // Selecting the parameter itself gives a result row holding exactly this text, with no
            // table needed.
            row.bind(stored).exec();
            QVERIFY(row.next());
            // The expected text takes the long way, parsing the stored time and formatting it with
            // the clock. The writer must agree with it for malformed text too, so a shortcut that
            // shifts the characters directly needs the same outcome for input it cannot read.
            QCOMPARE(RecordWriter(clock, false).time(row, 0), clock.toWire(Sql::parseTime(stored)));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"times"_s);
    }
};

// Runs the slots one after another in a single process without a graphical application. The
// globals at the top therefore last from one test to the next.
QTEST_GUILESS_MAIN(TestServerRules)
#include "tst_serverrules.moc"
