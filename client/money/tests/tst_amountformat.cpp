// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/money/amountformat.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Checks formatAmount on a table of values, patterns and expected texts. Qt Test fills the table
// from the data slot, then runs the test slot of the same name once per row, which fetches the
// columns by name. A separate slot covers the call without a pattern.
class TestAmountFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The "_data" suffix is what ties this table to the formatAmount slot; rename both together.
    void formatAmount_data()
    {
        // Column types and names must match the QFETCH lines below, and each row streams its
        // values in this order.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");

        const QString grouped = u"###,###,###.##"_s;
        QTest::newRow("grouped, rounded") << 1234567.891 << grouped << u"1,234,567.89"_s;
        QTest::newRow("negative whole") << -50.0 << grouped << u"-50"_s;
        QTest::newRow("half") << 0.5 << grouped << u"0.5"_s;
        QTest::newRow("one decimal") << 1234.5 << grouped << u"1,234.5"_s;
        QTest::newRow("whole") << 1234.0 << grouped << u"1,234"_s;
        QTest::newRow("zero") << 0.0 << grouped << u"0"_s;
        QTest::newRow("below a thousand") << 999.0 << grouped << u"999"_s;
        QTest::newRow("billions go on grouping") << 12345678901.0 << grouped << u"12,345,678,901"_s;
        // Half away from zero on the decimal digits, not on the binary value.
        QTest::newRow("2.675 up") << 2.675 << grouped << u"2.68"_s;
        // The nearest double lies slightly below 1.005, so rounding the binary value would give
        // "1" instead.
        QTest::newRow("1.005 up") << 1.005 << grouped << u"1.01"_s;
        QTest::newRow("0.125 up") << 0.125 << grouped << u"0.13"_s;
        QTest::newRow("-2.675 away from zero") << -2.675 << grouped << u"-2.68"_s;
        QTest::newRow("2.674 down") << 2.674 << grouped << u"2.67"_s;
        QTest::newRow("carry into the thousands") << 999.995 << grouped << u"1,000"_s;
        QTest::newRow("trailing zero after rounding") << 0.104 << grouped << u"0.1"_s;
        // The digits round to "0.00", the decimals are trimmed, and the sign is dropped because
        // only zeros remain.
        QTest::newRow("tiny negative has no sign") << -0.001 << grouped << u"0"_s;
        QTest::newRow("negative zero") << -0.0 << grouped << u"0"_s;
        QTest::newRow("birr") << 1234.5 << u"###,###.## BR"_s << u"1,234.5 BR"_s;
        QTest::newRow("birr, negative") << -1234567.0 << u"###,###.## BR"_s << u"-1,234,567 BR"_s;
        QTest::newRow("ungrouped") << 1234567.891 << u"######.##"_s << u"1234567.89"_s;
        // The two "0" decimals pad the fraction "1" to "10".
        QTest::newRow("fixed decimals") << 3.1 << u"#,##0.00"_s << u"3.10"_s;
        // With no decimals allowed, the first fraction digit, 5, is the one that rounds 2 up to 3.
        QTest::newRow("no decimals") << 2.5 << u"###,###"_s << u"3"_s;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << grouped << u"NaN"_s;
    }

    void formatAmount()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // The leading :: is needed: inside the class the plain name finds this slot, which takes
        // no arguments.
        QCOMPARE(::formatAmount(value, pattern), expected);
    }

    void defaultPatternIsGrouped() { QCOMPARE(::formatAmount(1234.5), u"1,234.5"_s); }
};

QTEST_GUILESS_MAIN(TestAmountFormat)
#include "tst_amountformat.moc"
