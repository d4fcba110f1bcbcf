// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/clock.h"
#include "client/model/sale.h"
#include "client/stock/itemgraph.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Pins the present moment, so that the starting year and the highlighted month do not depend on
// the day the tests run. The graph is given a pointer to it, so each test declares the clock first
// and it is destroyed last.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// Fills only the date, profit and quantity; the time of day is an arbitrary fixed one.
Sale sale(const QDate &day, double profit, double quantity = 1)
{
    Sale s;
    s.date = QDateTime(day, QTime(10, 30));
    s.totalProfit = Number(profit);
    s.quantity = Number(quantity);
    return s;
}

using Figures = QList<std::pair<double, double>>;

// Copies the figures into plain pairs of profit and quantity that can be compared as a list. A
// graph without figures gives an empty list, so a test expecting twelve months fails instead of
// reading through null.
Figures figuresOf(const ItemGraph &graph)
{
    Figures out;
    if (const auto figures = graph.figures()) {
        for (const auto &figure : *figures)
            out.append({figure.profit, figure.quantity});
    }
    return out;
}

} // namespace

/// The item details' yearly graph: which sales land in which month, the scale table, the
/// colour bands, the axis and month labels, the tooltips, the header and the year buttons.
class TestItemGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each limit belongs to the next step up: 9,999.99 still fits the 10,000 scale, while exactly
    // 10,000 moves on to 50,000. The width is 40 where the longest label has four characters, such
    // as 100k, and 30 where it has three, such as 50k.
    void scale_data()
    {
        QTest::addColumn<double>("largest");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("labelWidth");
        QTest::addRow("no profit") << 0.0 << 2'000.0 << 10'000.0 << 30;
        QTest::addRow("7,500") << 7'500.0 << 2'000.0 << 10'000.0 << 30;
        QTest::addRow("just below 10,000") << 9'999.99 << 2'000.0 << 10'000.0 << 30;
        QTest::addRow("exactly 10,000") << 10'000.0 << 10'000.0 << 50'000.0 << 30;
        QTest::addRow("60,000") << 60'000.0 << 20'000.0 << 100'000.0 << 40;
        QTest::addRow("exactly 100,000") << 100'000.0 << 100'000.0 << 500'000.0 << 40;
        QTest::addRow("999,999") << 999'999.0 << 200'000.0 << 1'000'000.0 << 40;
        // The step after 1,000,000 is 50,000,000, so a profit of one million is drawn as a very
        // short bar.
        QTest::addRow("a million") << 1'000'000.0 << 10'000'000.0 << 50'000'000.0 << 30;
        QTest::addRow("fifty million") << 50'000'000.0 << 20'000'000.0 << 100'000'000.0 << 40;
        // Beyond the largest fixed step the interval still grows: 150,000,000 gets 40,000,000, and
        // five of those make 200,000,000.
        QTest::addRow("past the table still fits") << 150'000'000.0 << 40'000'000.0 << 200'000'000.0 << 40;
    }

    void scale()
    {
        QFETCH(double, largest);
        QFETCH(double, interval);
        QFETCH(double, maximum);
        QFETCH(int, labelWidth);
        const ItemGraph::Scale scale = ItemGraph::scaleFor(largest);
        QCOMPARE(scale.interval, interval);
        QCOMPARE(scale.maximum, maximum);
        QCOMPARE(scale.labelWidth, labelWidth);
        // The axis is divided into five equal parts, which gives six labels counting zero.
        QCOMPARE(scale.maximum, 5 * scale.interval);
        // Guards the drawing: a largest profit above the maximum would make a bar taller than the
        // graph.
        QVERIFY(largest <= scale.maximum);
    }

    // The limits themselves belong to neither neighbouring band but fall back to yellow: 12,000 is
    // green and 60,000 is indigo, while exactly 50,000 is yellow. Changing a comparison from
    // strict to inclusive would therefore change a colour here.
    void bandColour_data()
    {
        QTest::addColumn<double>("profit");
        QTest::addColumn<QColor>("colour");
        const QColor red(u"#F44336"_s), yellow(u"#FFEB3B"_s), green(u"#4CAF50"_s), indigo(u"#3F51B5"_s);
        QTest::addRow("loss of 3,000") << -3'000.0 << red;
        // Any loss is red however small, whereas zero already counts as yellow.
        QTest::addRow("a cent of loss") << -0.01 << red;
        QTest::addRow("zero") << 0.0 << yellow;
        QTest::addRow("9,999") << 9'999.0 << yellow;
        QTest::addRow("exactly 10,000") << 10'000.0 << yellow;
        QTest::addRow("12,000") << 12'000.0 << green;
        QTest::addRow("exactly 50,000") << 50'000.0 << yellow;
        QTest::addRow("60,000") << 60'000.0 << indigo;
        QTest::addRow("exactly 100,000") << 100'000.0 << yellow;
        QTest::addRow("200,000") << 200'000.0 << indigo;
        QTest::addRow("exactly 500,000") << 500'000.0 << yellow;
        QTest::addRow("exactly 1,000,000") << 1'000'000.0 << yellow;
        QTest::addRow("2,000,000") << 2'000'000.0 << indigo;
        QTest::addRow("exactly 50,000,000") << 50'000'000.0 << yellow;
        QTest::addRow("60,000,000") << 60'000'000.0 << indigo;
        QTest::addRow("exactly 100,000,000") << 100'000'000.0 << yellow;
        // Above 100,000,000 no band applies, so the colour is yellow again, although 60,000,000 is
        // indigo.
        QTest::addRow("beyond") << 300'000'000.0 << yellow;
    }

    void bandColour()
    {
        QFETCH(double, profit);
        QFETCH(QColor, colour);
        QCOMPARE(ItemGraph::bandColour(profit), colour);
    }

    void axisLabel_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::addRow("zero") << 0.0 << u"0"_s;
        QTest::addRow("below a thousand") << 999.0 << u"999"_s;
        QTest::addRow("a thousand") << 1'000.0 << u"1k"_s;
        // Thousands are divided out with the decimal kept: 2,500 / 1,000 gives 2.5k.
        QTest::addRow("2,500") << 2'500.0 << u"2.5k"_s;
        QTest::addRow("200,000") << 200'000.0 << u"200k"_s;
        QTest::addRow("a million") << 1'000'000.0 << u"1m"_s;
        QTest::addRow("fifty million") << 50'000'000.0 << u"50m"_s;
        // There is no suffix above millions; the number is written out with grouped digits.
        QTest::addRow("a billion is plain") << 1'000'000'000.0 << u"1,000,000,000"_s;
    }

    void axisLabel()
    {
        QFETCH(double, value);
        QFETCH(QString, label);
        QCOMPARE(ItemGraph::axisLabel(value), label);
    }

    void tooltip_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("text");
        QTest::addRow("profit") << 1 << 12'000.0 << 4.0 << u"Jan\nPro: 12,000\nQty: 4"_s;
        // A loss changes the word in front and still keeps its minus sign.
        QTest::addRow("loss") << 3 << -3'000.0 << 2.0 << u"Mar\nLoss: -3,000\nQty: 2"_s;
        // The quantity tells this row from the next: with zero profit but 3.5 sold there is a
        // tooltip, with both at zero there is none.
        QTest::addRow("sold at cost") << 12 << 0.0 << 3.5 << u"Dec\nPro: 0\nQty: 3.5"_s;
        QTest::addRow("nothing sold") << 6 << 0.0 << 0.0 << QString();
    }

    void tooltip()
    {
        QFETCH(int, month);
        QFETCH(double, profit);
        QFETCH(double, quantity);
        QFETCH(QString, text);
        // Only the month's short name reaches the text, so the year 2024 has no effect on the
        // result.
        const QDateTime monthDate(QDate(2024, month, 1), QTime(0, 0));
        QCOMPARE(ItemGraph::tooltip(monthDate, {profit, quantity}), text);
    }

    // Each bar stands for a Gregorian month but counts the sales of the whole Ethiopian month that
    // holds its first day. A sale can therefore land in the bar after its own calendar month, as
    // the one of 12 September does in October's.
    void salesLandInTheEthiopianMonthOfEachFirstDay()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
        ItemGraph graph;
        // Checks the model's rules on each change the test causes and reports a breach as a test
        // failure.
        QAbstractItemModelTester tester(&graph, QAbstractItemModelTester::FailureReportingMode::QtTest);
        graph.setClock(&clock);
        graph.setSales(QList<Sale>{
            // 1 January 2024 is Tahsas 22, 2016: all of Tahsas counts for January, December days included.
            sale(QDate(2023, 12, 20), 100, 2),
            sale(QDate(2024, 1, 5), 50, 1),
            // Tir starts on 10 January and holds 1 February.
            sale(QDate(2024, 1, 15), 30, 1),
            // Nehase holds 1 September; Meskerem 2017, from 11 September, holds 1 October.
            sale(QDate(2024, 9, 1), -20, 1),
            sale(QDate(2024, 9, 12), 70, 3),
            // Another year's Tahsas counts nowhere in 2024.
            sale(QDate(2024, 12, 20), 999, 9),
        });
        Figures expected(12, {0.0, 0.0});
        // Two sales add up here: 100 + 50 profit and 2 + 1 pieces.
        expected[0] = {150, 3};
        expected[1] = {30, 1};
        expected[8] = {-20, 1};
        expected[9] = {70, 3};
        QCOMPARE(figuresOf(graph), expected);
        QCOMPARE(graph.yearText(), u"2024"_s);
        // 150 + 30 - 20 + 70 = 230. The 999 from December 2024 is left out of the sum as well as
        // of the bars.
        QCOMPARE(graph.sumText(), u"230"_s);
        QVERIFY(!graph.sumNegative());
        QCOMPARE(graph.data(graph.index(8), ItemGraph::ColourRole).value<QColor>(), QColor(u"#F44336"_s));
        // The bar's height comes from the size of the loss, not its sign: 20 of 10,000, the
        // maximum for a largest profit of 150.
        QCOMPARE(graph.data(graph.index(8), ItemGraph::FractionRole).toDouble(), 20.0 / 10'000);
    }

    void lossesAndMissingNumbers()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
        ItemGraph graph;
        graph.setClock(&clock);
        // Has a date but neither profit nor quantity; it must add nothing to March and must not
        // spoil the sum.
        Sale noFigures;
        noFigures.date = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        Sale noDate = sale(QDate(2024, 3, 5), 5);
        // Without a date the sale belongs to no month. Were its 5 counted, the sum would read
        // -2,995.
        noDate.date.reset();
        graph.setSales(QList<Sale>{sale(QDate(2024, 3, 5), -3'000, 2), noFigures, noDate});
        QCOMPARE(figuresOf(graph).at(2), std::make_pair(-3'000.0, 2.0));
        // 3,000 / 10,000, positive although the month made a loss.
        QCOMPARE(graph.data(graph.index(2), ItemGraph::FractionRole).toDouble(), 0.3);
        QCOMPARE(graph.sumText(), u"-3,000"_s);
        QVERIFY(graph.sumNegative());
        // The axis starts at zero and rises even when the only figure is a loss, because losses
        // are drawn by their size.
        QCOMPARE(graph.axisLabels(), QStringList({u"0"_s, u"2k"_s, u"4k"_s, u"6k"_s, u"8k"_s, u"10k"_s}));
        graph.touch(2);
        QCOMPARE(graph.tooltipText(), u"Mar\nLoss: -3,000\nQty: 2"_s);
        // Letting go resets the index to -1, and the tooltip has to go with it.
        graph.release();
        QCOMPARE(graph.touchedIndex(), -1);
        QVERIFY(graph.tooltipText().isEmpty());
    }

    void anItemWithoutSalesShowsTwelveEmptyMonths()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
        ItemGraph graph;
        graph.setClock(&clock);
        // No sales list at all leaves figures() null, yet the twelve rows stay, so the view still
        // has its months to draw.
        graph.setSales(std::nullopt);
        QVERIFY(!graph.figures());
        QCOMPARE(graph.rowCount(), 12);
        QCOMPARE(graph.sumText(), u"0"_s);
        // With nothing to measure, the scale is the one scaleFor(0) gives.
        QCOMPARE(graph.scale().maximum, 10'000.0);
        graph.touch(0);
        QVERIFY(graph.tooltipText().isEmpty());
    }

    void monthLabelsHighlightTheEthiopianMonthNumber_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("highlighted");
        // 20 March 2024 is Megabit 11, 2016: month 7, so the seventh label.
        QTest::addRow("Megabit") << QDate(2024, 3, 20) << 6;
        // 15 September falls in Meskerem, the first Ethiopian month, so the first label is marked
        // although it reads JA.
        QTest::addRow("Meskerem") << QDate(2024, 9, 15) << 0;
        // 8 September 2024 is Pagume 3, 2016. Pagume is the thirteenth month and there are only
        // twelve labels, so none is marked.
        QTest::addRow("Pagume has no label") << QDate(2024, 9, 8) << -1;
    }

    void monthLabelsHighlightTheEthiopianMonthNumber()
    {
        QFETCH(QDate, today);
        QFETCH(int, highlighted);
        FixedClock clock(QDateTime(today, QTime(12, 0)));
        ItemGraph graph;
        graph.setClock(&clock);
        QStringList labels;
        // Stays -1 when no row is highlighted, which is what the Pagume row expects.
        int marked = -1;
        for (int row = 0; row < 12; ++row) {
            labels.append(graph.data(graph.index(row), ItemGraph::MonthLabelRole).toString());
            if (graph.data(graph.index(row), ItemGraph::HighlightedRole).toBool())
                marked = row;
        }
        // The labels keep the Gregorian order from January whatever the date; only the mark
        // follows the Ethiopian month number.
        QCOMPARE(labels, QStringList({u"JA"_s, u"FE"_s, u"MA"_s, u"AP"_s, u"MA"_s, u"JU"_s, u"JU"_s, u"AU"_s, u"SE"_s,
                                      u"OC"_s, u"NO"_s, u"DE"_s}));
        QCOMPARE(marked, highlighted);
    }

    void yearButtons()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
        ItemGraph graph;
        graph.setClock(&clock);
        // The two years have different sums, so sumText() tells which year is being counted. The
        // sales are set once, and each change of year has to count them anew.
        graph.setSales(QList<Sale>{sale(QDate(2023, 5, 5), 400, 1), sale(QDate(2024, 5, 5), 10, 1)});
        QCOMPARE(graph.sumText(), u"10"_s);
        graph.previousYear();
        QCOMPARE(graph.yearText(), u"2023"_s);
        QCOMPARE(graph.sumText(), u"400"_s);
        // The month dates move with the shown year and start at midnight on the first day.
        QCOMPARE(graph.monthDates().first(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        graph.previousYear();
        QCOMPARE(graph.yearText(), u"2022"_s);
        // Returns from 2022 straight to the clock's own day, not merely one year forward.
        graph.currentYear();
        QCOMPARE(graph.yearText(), u"2024"_s);
        QCOMPARE(graph.shownDate().date(), clock.now().date());
        graph.nextYear();
        QCOMPARE(graph.yearText(), u"2025"_s);
        QCOMPARE(graph.sumText(), u"0"_s);

        // A year chosen in the picker comes as a day of it; a key that names no day changes nothing.
        graph.showYearOf(u"2023-03-20"_s);
        QCOMPARE(graph.yearText(), u"2023"_s);
        QCOMPARE(graph.sumText(), u"400"_s);
        QCOMPARE(graph.shownDay(), u"2023-03-20"_s);
        // A year alone is not a full day key, so the shown year has to stay as it was.
        graph.showYearOf(u"2023"_s);
        QCOMPARE(graph.yearText(), u"2023"_s);
    }
};

// These tests read the model's data and colours without drawing, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestItemGraph)
#include "tst_itemgraph.moc"
