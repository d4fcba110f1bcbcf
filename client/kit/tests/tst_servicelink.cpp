// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/servicelink.h"

#include <QTest>

#include <memory>

namespace {
/// A service with one signal, the way every controller tells of a change.
class Probe : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void changed();
};

/// A view-model holding one Probe: how often it heard from one and how often the link changed.
class Holder : public QObject
{
    Q_OBJECT

public:
    Holder()
    {
        m_probe.follow(&Probe::changed, this, &Holder::heard).onChange([this] { ++switches; });
    }

    ServiceLink<Probe> m_probe;
    int heardCount = 0;
    int switches = 0;

public Q_SLOTS:
    void heard() { ++heardCount; }
};
} // namespace

/// The one way a view-model holds a service: what it follows, what it drops, and when it says so.
class TestServiceLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsOnlyTheServiceItHolds()
    {
        Probe first;
        Probe second;
        Holder holder;
        QVERIFY(holder.m_probe.set(&first));
        Q_EMIT first.changed();
        QCOMPARE(holder.heardCount, 1);

        QVERIFY(holder.m_probe.set(&second));
        Q_EMIT first.changed(); // the old one is no longer heard
        Q_EMIT second.changed();
        QCOMPARE(holder.heardCount, 2);
        QCOMPARE(holder.m_probe.get(), &second);

        QVERIFY(holder.m_probe.set(nullptr));
        Q_EMIT second.changed();
        QCOMPARE(holder.heardCount, 2);
        QCOMPARE(holder.switches, 3);
    }

    void theSameServiceChangesNothing()
    {
        Probe probe;
        Holder holder;
        holder.m_probe.set(&probe);
        QVERIFY(!holder.m_probe.set(&probe));
        QCOMPARE(holder.switches, 1);
        Q_EMIT probe.changed();
        QCOMPARE(holder.heardCount, 1); // connected once, not twice
    }

    void aServiceThatGoesAwayIsNoLongerHeld()
    {
        Holder holder;
        auto probe = std::make_unique<Probe>();
        holder.m_probe.set(probe.get());
        probe.reset();
        QCOMPARE(holder.m_probe.get(), nullptr);
        QVERIFY(!holder.m_probe);
        // Another service of the same address later is a change, and is followed.
        Probe next;
        QVERIFY(holder.m_probe.set(&next));
        Q_EMIT next.changed();
        QCOMPARE(holder.heardCount, 1);
    }

    void aRuleAddedLaterFollowsTheHeldService()
    {
        Probe probe;
        Holder holder;
        holder.m_probe.set(&probe);
        int late = 0;
        holder.m_probe.follow(&Probe::changed, &holder, [&late] { ++late; });
        Q_EMIT probe.changed();
        QCOMPARE(late, 1);
        QCOMPARE(holder.heardCount, 1);
    }
};

QTEST_GUILESS_MAIN(TestServiceLink)
#include "tst_servicelink.moc"
