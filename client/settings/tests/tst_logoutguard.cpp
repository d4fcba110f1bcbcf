// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/sessioncontroller.h"
#include "client/settings/logoutguard.h"
#include "client/shop/unsentsales.h"
#include "tests/support/clientharness.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

/// As many unsent sales as the test says.
class SomeUnsent : public UnsentSales
{
public:
    // Read afresh on each count() call, so a test can set it after the guard has been wired up.
    int unsent = 0;
    int count() const override { return unsent; }
};

} // namespace

/// The logout's question: asked only while sales wait to be sent, and the cache erased
/// only once nothing is lost or the member said so.
class TestLogoutGuard : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        SessionController session{api, cache, token};
        SomeUnsent unsent;
        // Declared last and so destroyed first, while the session and the unsent sales it points
        // to still exist.
        LogoutGuard guard;

        Fixture()
        {
            guard.setUnsent(&unsent);
            guard.setSession(&session);
        }
        // `stores` is the entry the test writes beforehand; its absence is taken as the sign that
        // the cache was erased.
        bool cacheHoldsSomething() { return !QCoro::waitFor(cache.read(u"stores"_s)).isNull(); }
    };

private Q_SLOTS:
    void askFirstOnlyWhileSalesWait_data()
    {
        QTest::addColumn<int>("unsent");
        QTest::addColumn<QList<bool>>("answers"); // the answers given, in order
        QTest::addColumn<bool>("loggedOut");
        QTest::addRow("nothing unsent: at once") << 0 << QList<bool>{} << true;
        QTest::addRow("unsent, not answered") << 3 << QList<bool>{} << false;
        QTest::addRow("unsent, cancelled") << 3 << QList<bool>{false} << false;
        QTest::addRow("unsent, confirmed") << 3 << QList<bool>{true} << true;
        // The cancel closes the question, so the later true meets a guard that is not asking and
        // is dropped.
        QTest::addRow("a confirmation after a cancel was not asked for") << 1 << QList<bool>{false, true} << false;
    }

    void askFirstOnlyWhileSalesWait()
    {
        QFETCH(int, unsent);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, loggedOut);
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(QCoro::waitFor(f.cache.write(u"stores"_s, QJsonValue(1))));
        f.unsent.unsent = unsent;
        QSignalSpy asked(&f.guard, &LogoutGuard::confirmationNeeded);
        QSignalSpy done(&f.guard, &LogoutGuard::loggedOut);

        f.guard.logout();
        QCOMPARE(asked.count(), unsent > 0 ? 1 : 0);
        QCOMPARE(f.guard.asking(), unsent > 0);
        for (const bool answer : answers)
            f.guard.answer(answer);
        // One answer of either kind must close the question; it may stay open only in rows that
        // give none.
        QVERIFY(!f.guard.asking() || answers.isEmpty());

        // The logout is asynchronous, so rows that expect it wait for the signal. The count is
        // compared again after quiet() for all rows, including those where it must still be 0.
        if (loggedOut)
            QTRY_COMPARE(done.count(), 1);
        QVERIFY(f.quiet());
        QCOMPARE(done.count(), loggedOut ? 1 : 0);
        QCOMPARE(f.cacheHoldsSomething(), !loggedOut);
    }
};

QTEST_GUILESS_MAIN(TestLogoutGuard)
#include "tst_logoutguard.moc"
