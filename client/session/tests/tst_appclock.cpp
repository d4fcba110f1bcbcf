// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/geezdate.h"
#include "client/session/appclock.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

/// A computer clock and a monotonic clock that move only when told.
struct FakeTime
{
    // One minute before midnight, so a short step of the tick crosses into the next day. The tests
    // give AppClock these two hand-moved sources and check where it takes its starting time, that
    // elapsed ticks alone move it afterwards, and how a server time replaces it.
    QDateTime system{QDate(2024, 3, 5), QTime(23, 59, 0)};
    qint64 tick = 1'000'000;

    AppClock::SystemNow systemNow()
    {
        // The function reads the field at each call, so later changes are seen. It holds a pointer
        // to this object, which must outlive the clock.
        return [this] { return system; };
    }
    AppClock::Monotonic monotonic()
    {
        return [this] { return tick; };
    }
};

class TestAppClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsFromTheComputerAtFirstUse()
    {
        FakeTime time;
        AppClock clock(time.systemNow(), time.monotonic());
        time.system = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        // The starting point is taken by the first now(), so the result is 10:00:00 and not
        // 10:00:05.
        time.tick += 5000; // before first use: does not count
        QCOMPARE(clock.now(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    void advancesBetweenSyncsAndTurnsOverAtMidnight()
    {
        FakeTime time;
        AppClock clock(time.systemNow(), time.monotonic());
        // This first call fixes the starting point at 23:59:00.
        QCOMPARE(clock.now().date(), QDate(2024, 3, 5));

        // The computer's own clock may jump; only elapsed time moves the application's.
        time.system = time.system.addYears(-3);
        // 90,000 ms after 23:59:00 is 00:00:30 on 6 March, although the computer's clock has gone
        // back three years.
        time.tick += 90'000;
        QCOMPARE(clock.now(), QDateTime(QDate(2024, 3, 6), QTime(0, 0, 30)));
        QCOMPARE(clock.now().date(), QDate(2024, 3, 6));
    }

    void serverTimePlusThreeHours_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QDateTime>("business");
        QTest::addRow("nine in the morning becomes noon")
            << u"2024-03-05T09:00:00.000Z"_s << QDateTime(QDate(2024, 3, 5), QTime(12, 0));
        // 22:30:15.250 UTC plus three hours is 01:30:15.250 on 6 March, so the date moves and the
        // milliseconds are kept.
        QTest::addRow("late evening becomes the next day")
            << u"2024-03-05T22:30:15.250Z"_s << QDateTime(QDate(2024, 3, 6), QTime(1, 30, 15, 250));
        // 12:00 at +03:00 is 09:00 UTC, which gives 12:00 again; adding three hours to the written
        // time would give 15:00.
        QTest::addRow("an offset is honoured")
            << u"2024-03-05T12:00:00.000+03:00"_s << QDateTime(QDate(2024, 3, 5), QTime(12, 0));
    }

    void serverTimePlusThreeHours()
    {
        QFETCH(QString, server);
        QFETCH(QDateTime, business);
        FakeTime time;
        AppClock clock(time.systemNow(), time.monotonic());
        QSignalSpy synced(&clock, &AppClock::synchronised);

        clock.setFromServer(QDateTime::fromString(server, Qt::ISODateWithMs));
        QCOMPARE(clock.now(), business);
        QCOMPARE(synced.count(), 1);
        // After a sync the clock runs on from the server's time, here by 61 seconds.
        time.tick += 61'000;
        QCOMPARE(clock.now(), business.addSecs(61));
    }

    void ethiopianValueFollows()
    {
        FakeTime time;
        AppClock clock(time.systemNow(), time.monotonic());
        // 03:00 UTC becomes 06:00 business time, which the Ethiopian value shows as 12 o'clock of
        // the day shift on the first day of 2017.
        clock.setFromServer(QDateTime(QDate(2024, 9, 11), QTime(3, 0), QTimeZone::utc()));
        QCOMPARE(clock.geezNow().toString(),
                 GeezDate::fromGregorian(QDateTime(QDate(2024, 9, 11), QTime(6, 0))).toString());
        QCOMPARE(clock.geezNow().toString(), GeezDate(2017, 1, 1, 12, 0, 0, Shift::day).toString());
    }
};

QTEST_GUILESS_MAIN(TestAppClock)
#include "tst_appclock.moc"
