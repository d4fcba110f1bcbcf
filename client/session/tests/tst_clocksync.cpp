// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/appclock.h"
#include "client/session/clocksync.h"
#include "tests/support/clientharness.h"

#include <QJsonValue>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A period of 60 seconds, no pause between tries, and three tries for each run. The tests call
// run() directly against a scripted server and compare the clock before and after; just one starts
// the timer, with a much shorter period. Failures must leave the clock alone and show the user
// nothing.
const ClockSync::Timing NoPause{60s, 0ms, 3};

/// The client harness and a clock whose monotonic time stands still.
struct Fixture : ClientHarness
{
    // With the tick fixed at zero, now() changes only when a sync sets it, so the tests can
    // compare times exactly.
    AppClock clock{[] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0)); }, [] { return qint64(0); }};
    bool online = true;
    bool signedIn = true;

    std::unique_ptr<ClockSync> sync(ClockSync::Timing timing = NoPause)
    {
        // The conditions are asked through the fixture's flags at each call, so a test can change
        // them during a run. The fixture must outlive the returned object.
        return std::make_unique<ClockSync>(
            api, clock, [this] { return online; }, [this] { return signedIn; }, timing);
    }
};

FakeHttpServer::Answer timeAnswer(const QJsonValue &time)
{
    return FakeHttpServer::envelope(200, QJsonValue(), time, u"success"_s);
}

} // namespace

class TestClockSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsTheClockAndRefreshesThatDay()
    {
        Fixture f;
        f.server.script({timeAnswer(u"2024-03-05T21:30:00.000Z"_s)});
        auto sync = f.sync();
        QList<QDate> refreshed;
        sync->setDayRefresh([&](QDate day) { refreshed.append(day); });

        QVERIFY(QCoro::waitFor(sync->run()));
        // 21:30 UTC plus three hours is 00:30 on the following day.
        QCOMPARE(f.clock.now(), QDateTime(QDate(2024, 3, 6), QTime(0, 30)));
        // The refresh is given the day after the shift, 6 March, and not the 5 March written in
        // the server's answer.
        QCOMPARE(refreshed, QList<QDate>{QDate(2024, 3, 6)});
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(f.server.requests()[0].target, "/api/time-now"_ba);
        QVERIFY(f.notices.notices.isEmpty());
    }

    void sendsNothingOfflineOrSignedOut_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("signedIn");
        // Each row turns off just one condition, which shows that either is enough to keep the
        // request back.
        QTest::addRow("offline") << false << true;
        QTest::addRow("signed out") << true << false;
    }

    void sendsNothingOfflineOrSignedOut()
    {
        QFETCH(bool, online);
        QFETCH(bool, signedIn);
        Fixture f;
        f.online = online;
        f.signedIn = signedIn;
        auto sync = f.sync();
        // The first reading starts the clock, so the comparison below would notice any change made
        // by the run.
        const QDateTime before = f.clock.now();

        QVERIFY(!QCoro::waitFor(sync->run()));
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(f.clock.now(), before);
    }

    void triesAFewTimesThenWaitsForTheNextTick_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        QTest::addRow("no time in the answer") << timeAnswer(QJsonValue());
        QTest::addRow("not a date-time") << timeAnswer(u"soon"_s);
        // The text is a well-formed date-time, but without a zone it does not name a definite
        // moment, so it must be refused like the others.
        QTest::addRow("a time without its zone") << timeAnswer(u"2024-03-05T09:00:00.000"_s);
        QTest::addRow("server failure") << FakeHttpServer::raw(500, "x"_ba);
    }

    void triesAFewTimesThenWaitsForTheNextTick()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        Fixture f;
        f.server.script({answer});
        auto sync = f.sync();
        const QDateTime before = f.clock.now();

        QVERIFY(!QCoro::waitFor(sync->run()));
        // Three is the limit set in NoPause: the run gives up after it and returns false.
        QCOMPARE(f.server.requests().size(), 3);
        QCOMPARE(f.clock.now(), before);
        QVERIFY(f.notices.notices.isEmpty()); // silent: the user is never bothered
        QVERIFY(f.notices.pulses.isEmpty());
    }

    void stopsRetryingOnceOffline()
    {
        Fixture f;
        f.server.script({timeAnswer(QJsonValue())});
        // The connection is lost as the first request arrives. The answer is then unusable, and
        // the condition has to be asked again before the second try, or all three would be sent.
        connect(&f.server, &FakeHttpServer::requestReceived, this, [&] { f.online = false; });
        auto sync = f.sync();

        QVERIFY(!QCoro::waitFor(sync->run()));
        QCOMPARE(f.server.requests().size(), 1);
    }

    void runsEveryPeriodFromOnePeriodAfterStart()
    {
        Fixture f;
        f.server.script({timeAnswer(u"2024-03-05T09:00:00.000Z"_s)});
        // A period of 40 ms lets the test see several ticks without a long wait.
        auto sync = f.sync({40ms, 0ms, 3});

        sync->start();
        // Starting the timer sends nothing by itself; the first request waits for the first tick.
        QVERIFY(f.server.requests().isEmpty());
        // At least two, not exactly two, because the timer goes on ticking while the test waits.
        QTRY_VERIFY(f.server.requests().size() >= 2);
        // Each tick gets the same answer and the tick source stands still, so the time is 12:00
        // however many syncs have run.
        QCOMPARE(f.clock.now(), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    }
};

QTEST_GUILESS_MAIN(TestClockSync)
#include "tst_clocksync.moc"
