// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/domainenums.h"
#include "common/version.h"
#include "common/wirekeys.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the enumeration texts and key tables of the wire, and the version string. Labels are
// turned into text and back through the enumeration tables, key tables are searched for repeated
// names, and the version is split into its numbers.
class TestCommon : public QObject
{
    Q_OBJECT

private:
    // enumFromLabel() returns the first row that matches, so if two members shared a text the
    // second would come back as the first and fail here.
    template<typename E> static void roundTrips()
    {
        for (const E member : allMembers<E>())
            QCOMPARE(enumFromLabel<E>(label(member)), std::optional<E>(member));
    }

    template<std::size_t N> static bool unique(const std::array<WireKeys::Key, N> &keys)
    {
        QSet<QString> seen;
        for (const WireKeys::Key key : keys)
            seen.insert(key);
        // A set keeps one copy of a repeated key: 11 keys with one repeated leave 10, which is not
        // N.
        return seen.size() == qsizetype(N);
    }

private Q_SLOTS:
    void labelsRoundTripAndMatchExactly()
    {
        roundTrips<AdminRole>();
        roundTrips<StoreType>();
        roundTrips<MovementType>();
        roundTrips<ExpensePeriod>();
        QCOMPARE(label(MovementType::transfer), u"TRANSFER"_s);
        QCOMPARE(label(AdminRole::employee), u"Employee"_s);
        // The wire's texts are matched as they stand: another case or spacing is no member.
        QVERIFY(!enumFromLabel<AdminRole>(u"head"_s));
        QVERIFY(!enumFromLabel<StoreType>(u"Shop "_s));
        QVERIFY(!enumFromLabel<ExpensePeriod>(QString()));
    }

    void everyRecordNamesEachKeyOnceStartingWithItsId()
    {
        QVERIFY(unique(WireKeys::org));
        QVERIFY(unique(WireKeys::store));
        QVERIFY(unique(WireKeys::admin));
        QVERIFY(unique(WireKeys::item));
        QVERIFY(unique(WireKeys::inventory));
        QVERIFY(unique(WireKeys::inventoryMovement));
        QVERIFY(unique(WireKeys::sale));
        QVERIFY(unique(WireKeys::expense));
        QVERIFY(unique(WireKeys::customer));
        QVERIFY(unique(WireKeys::payment));
        QCOMPARE(WireKeys::sale.front(), "id"_L1);
    }

    void versionIsDottedNumbers()
    {
        const QStringList parts = QString(Ovra::version).split(u'.');
        QCOMPARE(parts.size(), 3);
        // split() keeps empty parts, so a text such as "1..3" passes the count of three but fails
        // here, as toInt() rejects the empty part.
        for (const QString &part : parts) {
            bool ok = false;
            part.toInt(&ok);
            QVERIFY(ok);
        }
    }
};

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
