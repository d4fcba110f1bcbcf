// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/observablevalue.h"

#include <QString>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Pins down the contract of ObservableValue: subscribe() calls the listener at once with the
// current value, then again on later set() calls until the subscription is closed or its context
// object is destroyed. The listeners append to local lists, so the checks cover the order and
// number of calls as well as the values. The harder cases change the subscriptions from inside a
// notification, or let a holder die before its subscription. combineLatest is held to the same
// rules across two or three holders.
class TestObservableValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replaysTheCurrentValueThenEverySet()
    {
        ObservableValue<int> value(1);
        value.set(2);
        QList<int> seen;
        auto subscription = value.subscribe([&](int v) { seen.append(v); });
        QCOMPARE(seen, QList<int>({2}));

        value.set(3);
        value.set(3); // every set notifies, equal or not
        QCOMPARE(seen, QList<int>({2, 3, 3}));
        QCOMPARE(value.value(), 3);
    }

    void closingStopsTheCallsAndMayHappenWhileNotifying()
    {
        ObservableValue<int> value;
        QList<int> first, second;
        Subscription a;
        // The replay runs inside subscribe(), before its result is assigned to a, so the listener
        // must not count on a being open at the first value, 0. It closes itself at 1 instead.
        a = value.subscribe([&](int v) {
            first.append(v);
            if (v == 1)
                a.close(); // closes itself from inside its own call
        });
        auto b = value.subscribe([&](int v) { second.append(v); });
        value.set(1);
        value.set(2);
        QCOMPARE(first, QList<int>({0, 1}));
        // The close happened during the round for 1, yet the second listener still got that 1:
        // removing one listener must not make the round skip the next.
        QCOMPARE(second, QList<int>({0, 1, 2}));

        b.close();
        value.set(3);
        QCOMPARE(second.size(), 3);
    }

    void aListenerSubscribedDuringACallJoinsAfterItsReplay()
    {
        ObservableValue<int> value;
        QList<int> late;
        Subscription inner;
        auto outer = value.subscribe([&](int v) {
            // The replay of 0 fails the test on v, and isOpen() prevents a second subscription if
            // 1 is set again.
            if (v == 1 && !inner.isOpen())
                inner = value.subscribe([&](int w) { late.append(w); });
        });
        value.set(1);
        // The new listener gets 1 from its own replay only. If the running round reached it as
        // well, the list would be {1, 1}.
        QCOMPARE(late, QList<int>({1}));
        value.set(2);
        QCOMPARE(late, QList<int>({1, 2}));
    }

    void stopsWhenTheContextIsDestroyed()
    {
        ObservableValue<QString> value;
        auto context = std::make_unique<QObject>();
        int calls = 0;
        auto subscription = value.subscribe(context.get(), [&](const QString &) { ++calls; });
        QCOMPARE(calls, 1);
        // The subscription object is still held here, so it is the end of the context alone that
        // stops the calls.
        context.reset();
        value.set(u"x"_s);
        QCOMPARE(calls, 1);
    }

    void subscriptionsMayOutliveTheHolder()
    {
        Subscription subscription;
        {
            ObservableValue<int> value;
            subscription = value.subscribe([](int) {});
        }
        subscription.close(); // must not touch the destroyed holder
        QVERIFY(!subscription.isOpen());
    }

    void combinesTheLatestOfTwo()
    {
        ObservableValue<int> a(1);
        ObservableValue<QString> b(u"x"_s);
        QStringList seen;
        auto subscription = combineLatest(a, b, [&](int n, const QString &s) { seen.append(QString::number(n) + s); });
        QCOMPARE(seen, QStringList({u"1x"_s})); // one replay, not one per holder

        a.set(2);
        b.set(u"y"_s);
        // Each set() on either holder gives one call, pairing the new value with the last one of
        // the other: 2 with x, then 2 with y.
        QCOMPARE(seen, QStringList({u"1x"_s, u"2x"_s, u"2y"_s}));

        subscription.close();
        a.set(3);
        QCOMPARE(seen.size(), 3);
    }

    void combinesTheLatestOfThreeAndStopsWhenOneIsGone()
    {
        ObservableValue<int> a(1);
        ObservableValue<int> b(2);
        QStringList seen;
        Subscription subscription;
        {
            ObservableValue<bool> c(false);
            subscription = combineLatest(a, b, c, [&](int x, int y, bool z) {
                seen.append(u"%1%2%3"_s.arg(x).arg(y).arg(z ? u"t"_s : u"f"_s));
            });
            c.set(true);
            b.set(5);
        }
        // The replay gives 1, 2, false; setting c gives 12t and setting b gives 15t, each time
        // with the other two values unchanged.
        QCOMPARE(seen, QStringList({u"12f"_s, u"12t"_s, u"15t"_s}));
        a.set(9); // c is gone: nothing to combine with
        QCOMPARE(seen.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestObservableValue)
#include "tst_observablevalue.moc"
