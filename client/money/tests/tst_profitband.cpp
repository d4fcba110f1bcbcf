// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/money/profitband.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Checks the path from net amount to band to colour text in one go, through profitColor. The data
// slot lists amounts with the colour expected for each, and Qt Test runs the band slot once per
// row.
class TestProfitBand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void band_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("colour");
        // Written out again here rather than taken from profitBandColor, so a changed colour in
        // the code fails the test.
        const QString red = u"#F44336"_s, yellow = u"#FFEB3B"_s, green = u"#4CAF50"_s, indigo = u"#3F51B5"_s;
        QTest::newRow("small loss") << -0.01 << red;
        QTest::newRow("loss of 3,000") << -3000.0 << red;
        QTest::newRow("zero") << 0.0 << yellow;
        QTest::newRow("below 10,000") << 9999.99 << yellow;
        // Edges are exact doubles, so these rows hit the strict comparisons precisely.
        QTest::newRow("exactly 10,000") << 10000.0 << yellow;
        QTest::newRow("20,000") << 20000.0 << green;
        QTest::newRow("exactly 50,000") << 50000.0 << yellow;
        QTest::newRow("60,000") << 60000.0 << indigo;
        QTest::newRow("exactly 100,000") << 100000.0 << yellow;
        QTest::newRow("250,000") << 250000.0 << indigo;
        QTest::newRow("exactly 500,000") << 500000.0 << yellow;
        QTest::newRow("exactly 1,000,000") << 1000000.0 << yellow;
        QTest::newRow("20,000,000") << 20000000.0 << indigo;
        QTest::newRow("exactly 50,000,000") << 50000000.0 << yellow;
        QTest::newRow("99,999,999") << 99999999.0 << indigo;
        QTest::newRow("100,000,000") << 100000000.0 << yellow;
        // NaN and infinity pass through the whole chain of comparisons: infinity is above each low
        // end but below no high end.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << yellow;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << yellow;
    }

    void band()
    {
        QFETCH(double, net);
        QFETCH(QString, colour);
        QCOMPARE(profitColor(net), colour);
    }
};

QTEST_GUILESS_MAIN(TestProfitBand)
#include "tst_profitband.moc"
