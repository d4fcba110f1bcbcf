// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/chartbarsmodel.h"
#include "client/analytics/chartrules.h"

#include <QAbstractItemModelTester>

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ChartRules;

// Checks the chart calculations against tables of expected values. A method ending in _data adds
// rows, and Qt Test runs the method of the same name once for each row, fetching the columns by
// name; the types declared here travel through those columns inside a QVariant. The tests follow
// the way of the figures: entries are summed into slots, slots give the totals and the scale, and
// these give the texts and the bars. Dates and the current time are passed in as arguments, so no
// result depends on the day of the run.
Q_DECLARE_METATYPE(ChartRules::Slot)
Q_DECLARE_METATYPE(ChartRules::Scale)
Q_DECLARE_METATYPE(QList<ChartRules::Span>)

namespace {

// Midnight in local time, the start of a day. The entries and the current time are built in the
// same zone, so comparing them does not shift a day.
QDateTime local(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime);
}

// Builds the key from the date itself, so the two cannot disagree within a test.
PeriodSummary day(const QDateTime &date, QList<StoreFigures> sales, QList<StoreExpense> expenses = {})
{
    return PeriodSummary{date, date.date().toString(u"yyyy-MM-dd"_s), std::move(sales), std::move(expenses)};
}

// The arguments run profit, cash, expenses. Without a date the slot gets 5 March 2024, which sets
// it apart from Slot{}, the slot of an unknown day, which has none.
Slot slotOf(double profit, double cash, double expenses, std::optional<QDateTime> date = local(2024, 3, 5))
{
    return Slot{profit, cash, expenses, std::move(date)};
}

} // namespace

/// The rules of the profit charts as tables: how a slot is summed for a store, the scale,
/// the axis labels, the header, the tooltip and the legend texts.
class TestChartRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected figures belong to the entries built in sumSlot(): position 0 is 5 March 2024,
    // position 1 is absent, and the list ends there.
    void sumSlot_data()
    {
        QTest::addColumn<qint64>("storeId");
        QTest::addColumn<int>("position");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<Slot>("expected");

        const QDateTime date = local(2024, 3, 5);
        const QDateTime later = local(2024, 3, 6);
        // Profit 1520.5 + 910 + 5 = 2435.5, cash 8400 + 5200 + 5 = 13605, expenses 16.3934 + 1000
        // = 1016.3934. The sale under the id "shop" counts here although it is no number.
        QTest::newRow("all stores, whatever their id")
            << AllStores << 0 << later << slotOf(2435.5, 13605, 1016.3934, date);
        QTest::newRow("store 1, not the organisation's expense")
            << qint64(1) << 0 << later << slotOf(1520.5, 8400, 1000, date);
        QTest::newRow("store 2 sent as text") << qint64(2) << 0 << later << slotOf(910, 5200, 0, date);
        // Sales stay 0, which also shows that "shop" is not taken for store 0, as a failed
        // text-to-number conversion would make it.
        QTest::newRow("the organisation is store 0") << qint64(0) << 0 << later << slotOf(0, 0, 16.3934, date);
        QTest::newRow("a store with nothing; a name is no store") << qint64(9) << 0 << later << slotOf(0, 0, 0, date);
        // Now is 4 March and the entry is 5 March, so its expenses drop to 0 while its profit and
        // cash still count.
        QTest::newRow("expenses of a day after now count as 0")
            << AllStores << 0 << local(2024, 3, 4) << slotOf(2435.5, 13605, 0, date);
        // An absent entry and a position past the end both give a slot without a date, so callers
        // may ask for more positions than the list holds.
        QTest::newRow("an absent entry") << AllStores << 1 << later << Slot{};
        QTest::newRow("past the list") << AllStores << 5 << later << Slot{};
    }

    // Compares field by field, so a failure names the wrong figure and the doubles get QCOMPARE's
    // tolerant comparison rather than an exact one.
    void sumSlot()
    {
        QFETCH(qint64, storeId);
        QFETCH(int, position);
        QFETCH(QDateTime, now);
        QFETCH(Slot, expected);
        const PeriodEntries entries{
            day(local(2024, 3, 5), {{u"1"_s, 1520.5, 8400}, {u"2"_s, 910, 5200}, {u"shop"_s, 5, 5}},
                {{u"0"_s, 16.3934}, {u"1"_s, 1000}}),
            std::nullopt,
        };
        // The namespace is spelled out because the unqualified name would find this test method
        // first and hide the function.
        const Slot slot = ChartRules::sumSlot(entries, position, storeId, now);
        QCOMPARE(slot.date, expected.date);
        QCOMPARE(slot.profit, expected.profit);
        QCOMPARE(slot.cash, expected.cash);
        QCOMPARE(slot.expenses, expected.expenses);
    }

    // A Scale is written as axis step, maximum and label width. A figure that reaches a maximum
    // moves on to the next band: 9,999 fits under 10,000, but 10,000 itself gets 50,000, so the
    // largest figure stays below the top of its axis.
    void scale_data()
    {
        QTest::addColumn<double>("largest");
        QTest::addColumn<Scale>("scale");
        QTest::newRow("nothing") << 0.0 << Scale{2000, 10000, 30};
        QTest::newRow("9,999") << 9999.0 << Scale{2000, 10000, 30};
        QTest::newRow("10,000") << 10000.0 << Scale{10000, 50000, 30};
        QTest::newRow("50,000") << 50000.0 << Scale{20000, 100000, 40};
        QTest::newRow("100,000") << 100000.0 << Scale{100000, 500000, 40};
        QTest::newRow("500,000") << 500000.0 << Scale{200000, 1000000, 40};
        QTest::newRow("1,000,000") << 1000000.0 << Scale{10000000, 50000000, 30};
        QTest::newRow("50,000,000") << 50000000.0 << Scale{20000000, 100000000, 40};
        // Past the last band the maximum is 0, and axisValues() then gives the single value 0.
        QTest::newRow("150,000,000") << 150000000.0 << Scale{2000, 0, 40};
    }

    void scale()
    {
        QFETCH(double, largest);
        QFETCH(Scale, scale);
        QCOMPARE(scaleFor(largest), scale);
    }

    void largestFigureTakesProfitsExpensesAndTheNet()
    {
        // No slots give 0, not an error. In the next check the loss of 3,000 counts by its size
        // and beats the profit of 1,200, the expenses of 2,500 and the net of -1,300.
        QCOMPARE(largestFigure({}), 0.0);
        QCOMPARE(largestFigure({slotOf(-3000, 0, 0), slotOf(1200, 0, 2500)}), 3000.0);
        // A loss that has expenses as well: its bar is as tall as both together.
        QCOMPARE(largestFigure({slotOf(-6000, 0, 8000)}), 14000.0);
    }

    // Thousands are shortened to k and millions to m, keeping a decimal where there is one. From
    // the last row on the value 1,000,000,000 is written out in full with separators.
    void axis_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0.0 << u"0"_s;
        QTest::newRow("999") << 999.0 << u"999"_s;
        QTest::newRow("2,000") << 2000.0 << u"2k"_s;
        QTest::newRow("1,500") << 1500.0 << u"1.5k"_s;
        QTest::newRow("500,000") << 500000.0 << u"500k"_s;
        QTest::newRow("1,000,000") << 1000000.0 << u"1m"_s;
        QTest::newRow("20,000,000") << 20000000.0 << u"20m"_s;
        QTest::newRow("1,000,000,000") << 1000000000.0 << u"1,000,000,000"_s;
    }

    void axis()
    {
        QFETCH(double, value);
        QFETCH(QString, label);
        QCOMPARE(axisLabel(value), label);
    }

    void axisValuesRunFromZeroToTheMaximum()
    {
        // Both ends are included: a step of 2,000 up to 10,000 gives six values. The lists stand
        // in parentheses because the macro would otherwise split its arguments at their commas.
        QCOMPARE(axisValues(scaleFor(0)), (QList<double>{0, 2000, 4000, 6000, 8000, 10000}));
        QCOMPARE(axisValues(scaleFor(60000)), (QList<double>{0, 20000, 40000, 60000, 80000, 100000}));
        QCOMPARE(axisValues(scaleFor(2e8)), QList<double>{0});
    }

    void bottomLabels()
    {
        // Positions count from 0, so September, the ninth month, is 8.
        QCOMPARE(bottomLabel(Period::year, 0), u"JAN"_s);
        QCOMPARE(bottomLabel(Period::year, 8), u"SEP"_s);
        QCOMPARE(bottomLabel(Period::year, 11), u"DEC"_s);
        QCOMPARE(bottomLabel(Period::week, 0), u"Mon"_s);
        QCOMPARE(bottomLabel(Period::week, 6), u"Sun"_s);
        // One past Sunday gives an empty label.
        QCOMPARE(bottomLabel(Period::week, 7), QString());
        // Today, whatever period is shown: a Thursday in September.
        QCOMPARE(currentSlot(Period::week, local(2024, 9, 12)), 3);
        QCOMPARE(currentSlot(Period::year, local(2024, 9, 12)), 8);
    }

    // The period column is an int, which header() turns back into a Period. Cash is no column:
    // header() uses 1200.5 for every row. A span is its text, its tone and, when given, whether it
    // is bold.
    void header_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QList<Span>>("spans");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("empty week: 0 in green") << int(Period::week) << 0.0 << 0.0 << false
                                                << QList<Span>{{u"Weekly Profit\n"_s, Tone::muted},
                                                               {u"0"_s, Tone::green, true},
                                                               {u"\nCASH • 1,200.5"_s, Tone::normal}}
                                                << u"Weekly Profit, 0, CASH • 1,200.5"_s;
        // The figure shown is the net, 1000 - 4500.25 = -3500.25, not the profit alone.
        QTest::newRow("a loss in red") << int(Period::week) << 1000.0 << 4500.25 << false
                                       << QList<Span>{{u"Weekly Profit\n"_s, Tone::muted},
                                                      {u"-3,500.25"_s, Tone::red, true},
                                                      {u"\nCASH • 1,200.5"_s, Tone::normal}}
                                       << u"Weekly Profit, -3,500.25, CASH • 1,200.5"_s;
        // The space after the cash belongs to the yearly header's last span, yet the spoken line
        // ends without it.
        QTest::newRow("a year, with its trailing space") << int(Period::year) << 1234567.0 << 0.0 << false
                                                         << QList<Span>{{u"Annual Profit\n"_s, Tone::muted},
                                                                        {u"1,234,567"_s, Tone::green, true},
                                                                        {u"\nCASH • 1,200.5 "_s, Tone::normal}}
                                                         << u"Annual Profit, 1,234,567, CASH • 1,200.5"_s;
        // The net would be -3,500 and red. Masked, it takes the normal tone, so the colour does
        // not give away a loss.
        QTest::newRow("masked") << int(Period::week) << 1000.0 << 4500.0 << true
                                << QList<Span>{{u"Weekly Profit\n"_s, Tone::muted},
                                               {u"###"_s, Tone::normal, true},
                                               {u"\nCASH • #,###"_s, Tone::normal}}
                                << u"Weekly Profit, ###, CASH • #,###"_s;
    }

    void header()
    {
        QFETCH(int, period);
        QFETCH(double, profit);
        QFETCH(double, expenses);
        QFETCH(bool, masked);
        QFETCH(QList<Span>, spans);
        // The totals are given as profit, cash, expenses.
        QCOMPARE(headerSpans(Period(period), Totals{profit, 1200.5, expenses}, masked), spans);
        // Read aloud: the lines joined with commas, nothing of the colours.
        QFETCH(QString, spoken);
        QCOMPARE(plainText(spans), spoken);
    }

    // Figures are cut to whole numbers, not rounded: 25000.9 becomes 25,000 and -500.5 becomes
    // -500. The first span is the net, 25000.9 - 1000.5 = 24000.4, shown as 24,000 after a leading
    // space.
    void tooltip_data()
    {
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QList<Span>>("spans");
        QTest::newRow("profit and expenses")
            << slotOf(25000.9, 30000.7, 1000.5)
            << QList<Span>{{u" 24,000\n"_s, Tone::green}, {u"pro: "_s, Tone::muted},  {u"25,000\n"_s, Tone::green},
                           {u"exp: "_s, Tone::muted},     {u"-1,000\n"_s, Tone::red}, {u"cash: "_s, Tone::muted},
                           {u"30,000"_s, Tone::normal}};
        // A negative profit changes the label from "pro: " to "los: ". Expenses of 0 stay red but
        // carry no minus sign.
        QTest::newRow("a loss, no expenses")
            << slotOf(-500.5, 200, 0)
            << QList<Span>{{u" -500\n"_s, Tone::red}, {u"los: "_s, Tone::muted}, {u"-500\n"_s, Tone::red},
                           {u"exp: "_s, Tone::muted}, {u"0\n"_s, Tone::red},     {u"cash: "_s, Tone::muted},
                           {u"200"_s, Tone::normal}};
        // A profit of 0 keeps the label "pro: " but is red, unlike the header, where a net of 0 is
        // green.
        QTest::newRow("expenses only: net and zero profit in red")
            << slotOf(0, 0, 300)
            << QList<Span>{{u" -300\n"_s, Tone::red}, {u"pro: "_s, Tone::muted}, {u"0\n"_s, Tone::red},
                           {u"exp: "_s, Tone::muted}, {u"-300\n"_s, Tone::red},  {u"cash: "_s, Tone::muted},
                           {u"0"_s, Tone::normal}};
    }

    void tooltip()
    {
        QFETCH(Slot, slot);
        QFETCH(QList<Span>, spans);
        QVERIFY(hasTooltip(slot));
        QCOMPARE(tooltipSpans(slot), spans);
    }

    void noTooltipWithoutProfitOrExpenses()
    {
        QVERIFY(!hasTooltip(Slot{}));
        QVERIFY(!hasTooltip(slotOf(0, 500, 0))); // cash alone shows nothing
    }

    void datesOfTheTooltipAndTheNavigation()
    {
        // Ethiopian month names in the tooltip; 2024-03-01 is Yekatit 22, 2016.
        QCOMPARE(tooltipTitle(Period::year, slotOf(1, 0, 0, local(2024, 3, 1))), u"Feb"_s);
        // 11 September 2024 is the first day of the Ethiopian year 2017, so the day reads 01. The
        // month names are Gregorian abbreviations standing for Ethiopian months, which is why 1
        // March above reads Feb.
        QCOMPARE(tooltipTitle(Period::week, slotOf(1, 0, 0, local(2024, 9, 11))), u"Sep 01"_s);
        QCOMPARE(tooltipTitle(Period::week, Slot{}), QString());
        // Gregorian in the navigation: Monday to Sunday of a Thursday's week.
        QCOMPARE(rangeText(Period::week, local(2024, 3, 7)), u"Mar 04, 2024 • Mar 10, 2024"_s);
        // The week may cross a year, so each end carries its own year.
        QCOMPARE(rangeText(Period::week, local(2024, 12, 31)), u"Dec 30, 2024 • Jan 05, 2025"_s);
        QCOMPARE(rangeText(Period::year, local(2024, 3, 7)), u"2024"_s);
    }

    void anEmptyPeriodSumsToZero()
    {
        // The period sets the number of slots, not the entries: an empty list still gives twelve.
        // A variable called slots compiles only where Qt's lower-case keyword macros are off.
        const QList<Slot> slots = slotsOf(Period::year, {}, AllStores, local(2024, 3, 7));
        QCOMPARE(slots.size(), 12);
        QCOMPARE(totalsOf(slots).net(), 0.0);
        QCOMPARE(scaleFor(largestFigure(slots)), (Scale{2000, 10000, 30}));
        QVERIFY(std::ranges::none_of(slots, hasTooltip));
    }

    void barsDrawTheSizeOfTheNetInItsBand()
    {
        ChartBarsModel bars;
        // Attached before the slots are set, so the model's change signals are checked as well,
        // and a breach fails the test.
        QAbstractItemModelTester tester(&bars, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The last argument is the current position, here the fifth bar.
        bars.setSlots(Period::year,
                      {slotOf(10000, 0, 0), slotOf(50000, 0, 0), slotOf(25000, 0, 5000), slotOf(60000, 0, 0),
                       slotOf(0, 0, 3000), Slot{}},
                      4);
        const auto at = [&bars](int row, ChartBarsModel::Role role) { return bars.data(bars.index(row), role); };
        QCOMPARE(bars.rowCount(), 6);
        // The nets are 10,000, 50,000, 25,000 - 5,000 = 20,000, 60,000, -3,000 and 0. Exactly
        // 10,000 and exactly 50,000 share the yellow of the empty slot.
        const QStringList colours{u"#FFEB3B"_s, u"#FFEB3B"_s, u"#4CAF50"_s, u"#3F51B5"_s, u"#F44336"_s, u"#FFEB3B"_s};
        const QList<double> heights{10000, 50000, 20000, 60000, 3000, 0};
        for (int row = 0; row < 6; ++row) {
            // Compared as text, so the capitals in the colour codes matter.
            QCOMPARE(at(row, ChartBarsModel::ColorRole).toString(), colours.at(row));
            QCOMPARE(at(row, ChartBarsModel::ValueRole).toDouble(), heights.at(row));
            QCOMPARE(at(row, ChartBarsModel::CurrentRole).toBool(), row == 4);
        }
        QCOMPARE(at(0, ChartBarsModel::LabelRole).toString(), u"JAN"_s);
        // The bar's height is the size of the net, 3,000; the sign survives in this role.
        QCOMPARE(at(4, ChartBarsModel::NetRole).toDouble(), -3000.0);
    }

    void legendAndStyledText()
    {
        const QList<Span> legend = legendSpans();
        QCOMPARE(legend.first().text,
                 u"The above graph's profits are specified by colors based on the profit amount.\n\n"_s);
        QCOMPARE(legend.at(1), (Span{u"RED: "_s, Tone::red}));
        // The word says purple while the tone is indigo, the one the bars above 50,000 use.
        QCOMPARE(legend.at(7), (Span{u"PURPLE: "_s, Tone::indigo}));
        QCOMPARE(legend.last().text, u"Above 50,000 BR"_s);

        const QString text = styledText({{u"a <b>\n"_s, Tone::muted}, {u"-5"_s, Tone::red, true}}, QColor(u"#101010"_s),
                                        QColor(u"#808080"_s));
        // The text is escaped and its line break becomes a br tag, so a name holding markup is
        // shown as written. Muted takes the second colour passed, red has its own, and bold wraps
        // the font tag.
        QCOMPARE(text, u"<font color=\"#808080\">a &lt;b&gt;<br></font><b><font color=\"#f44336\">-5</font></b>"_s);
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestChartRules)
#include "tst_chartrules.moc"
