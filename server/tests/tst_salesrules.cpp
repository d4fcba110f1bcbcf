// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/creditmath.h"
#include "server/domain/expenseshare.h"
#include "server/domain/overviewperiods.h"
#include "server/domain/refusal.h"
#include "server/domain/salemath.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The last member is true, so the amount is charged again in each period. Leaving out `end` means
// the expense was never stopped: a yearly one from 1 January 2024 still has its full share in
// 2025.
ExpenseShare::Expense recurring(double amount, ExpensePeriod period, QDate start,
                                std::optional<QDate> end = std::nullopt)
{
    return {amount, period, start, end, true};
}

// The last member is false: the whole amount falls on the start day and is not spread up to `end`.
// 5000 from 5 March to 4 April gives 5000 on the 5th and no share on the 6th.
ExpenseShare::Expense once(double amount, ExpensePeriod period, QDate start, QDate end)
{
    return {amount, period, start, end, false};
}

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}
} // namespace

// QTest::addColumn and QFETCH look a column's type up in Qt's meta-type system, so the types used
// as columns are declared here, at global scope and ahead of the class.
Q_DECLARE_METATYPE(ExpenseShare::Expense)
Q_DECLARE_METATYPE(ExpenseShare::Range)
Q_DECLARE_METATYPE(std::optional<double>)

/// The pure rules of sales, expense attribution and the overview elements.
class TestSalesRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saleFigures_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("unitProfit");
        QTest::addColumn<double>("totalProfit");
        QTest::addRow("profit") << 2.0 << 110.0 << 96.5 << 220.0 << 13.5 << 27.0;
        QTest::addRow("loss is negative") << 3.0 << 90.0 << 96.5 << 270.0 << -6.5 << -19.5;
        QTest::addRow("half units") << 0.5 << 700.0 << 650.0 << 350.0 << 50.0 << 25.0;
        QTest::addRow("given away") << 1.0 << 0.0 << 20.0 << 0.0 << -20.0 << -20.0;
        // 3 x 10.00001 is 30.00003, which becomes 30.0 at four decimals; the unit profit of
        // 10.00001 becomes 10.0.
        QTest::addRow("rounded to 4 decimals") << 3.0 << 10.00001 << 0.0 << 30.0 << 10.0 << 30.0;
        // The margin is 0.00005, shown as 0.0001 per unit. The total comes from the unrounded
        // margin, 3 x 0.00005 = 0.00015, so 0.0002; multiplying the rounded unit profit would give
        // 0.0003.
        QTest::addRow("total from the exact margin") << 3.0 << 10.0 << 9.99995 << 30.0 << 0.0001 << 0.0002;
    }

    void saleFigures()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, cost);
        QFETCH(double, total);
        QFETCH(double, unitProfit);
        QFETCH(double, totalProfit);
        const SaleMath::Figures f = SaleMath::of(quantity, price, cost);
        QCOMPARE(f.unitCost, cost);
        QCOMPARE(f.totalPrice, total);
        QCOMPARE(f.unitProfit, unitProfit);
        QCOMPARE(f.totalProfit, totalProfit);
    }

    // Expected figures are text with four decimals, because a double column would be compared with
    // a tolerance wider than the last decimal.
    void saleTotalsAreExactOrRefused_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("total"); // empty: refused
        QTest::addColumn<QString>("totalProfit");
        // The binary product reads as …825.9237 here; the exact one ends in 9236.
        QTest::addRow("exact where the binary product is not")
            << 686.8073 << 77398013.7164 << 0.0 << u"53157520825.9236"_s << u"53157520825.9236"_s;
        // The margin is 91028354330.1530, and 0.7815 times that is 71138658909.01457, so the last
        // decimal rounds up to 6.
        QTest::addRow("a profit on the exact margin")
            << 0.7815 << 91028354330.1531 << 0.0001 << u"71138658909.0146"_s << u"71138658909.0146"_s;
        QTest::addRow("the cap") << 2.0 << 5e10 << 0.0 << u"100000000000.0000"_s << u"100000000000.0000"_s;
        // Doubling the extra 0.0001 gives 100000000000.0002, just past the total accepted in the
        // row above.
        QTest::addRow("a ten-thousandth over the cap") << 2.0 << 50000000000.0001 << 0.0 << QString() << QString();
        // Quantity and price are each acceptable as stock input, yet their product is 1e21, so
        // limits on the inputs alone do not bound a total.
        QTest::addRow("the quantity and price caps") << 1e9 << 1e12 << 0.0 << QString() << QString();
        // The total is 0 here, but the profit is 2 x -6e10 = -1.2e11: the limit holds for the size
        // of the profit too, whatever its sign.
        QTest::addRow("a loss over the cap") << 2.0 << 0.0 << 6e10 << QString() << QString();
    }

    // SaleMath::of either returns figures or throws ApiError, and each branch first checks that
    // the row expected that outcome. Without those two checks a refusal row could pass on returned
    // figures, or the other way round.
    void saleTotalsAreExactOrRefused()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, cost);
        QFETCH(QString, total);
        QFETCH(QString, totalProfit);
        try {
            const SaleMath::Figures f = SaleMath::of(quantity, price, cost);
            QVERIFY2(!total.isEmpty(), qPrintable(QString::number(f.totalPrice, 'f', 4)));
            // QCOMPARE on doubles accepts a relative difference of about 1e-12, which is some 0.05
            // at 53157520825.9236. Comparing the printed text makes the fourth decimal count.
            QCOMPARE(QString::number(f.totalPrice, 'f', 4), total);
            QCOMPARE(QString::number(f.totalProfit, 'f', 4), totalProfit);
        } catch (const ApiError &error) {
            QVERIFY2(total.isEmpty(), qPrintable(error.output()));
            QCOMPARE(error.status(), 422);
            QCOMPARE(error.output(), u"The sale's total is too large."_s);
        }
    }

    void creditAllocation_data()
    {
        QTest::addColumn<QList<qint64>>("credits"); // oldest first, in ten-thousandths
        QTest::addColumn<qint64>("payments");
        QTest::addColumn<QList<qint64>>("balances");
        QTest::addRow("nothing paid") << QList<qint64>{1000, 2000} << qint64(0) << QList<qint64>{1000, 2000};
        // 1500 clears the first 1000, and the remaining 500 brings the second from 2000 down to
        // 1500. The third is not reached.
        QTest::addRow("the oldest first")
            << QList<qint64>{1000, 2000, 3000} << qint64(1500) << QList<qint64>{0, 1500, 3000};
        QTest::addRow("exactly the oldest") << QList<qint64>{1000, 2000} << qint64(1000) << QList<qint64>{0, 2000};
        QTest::addRow("a ten-thousandth short") << QList<qint64>{1000, 2000} << qint64(2999) << QList<qint64>{0, 1};
        QTest::addRow("everything") << QList<qint64>{1000, 2000} << qint64(3000) << QList<qint64>{0, 0};
        // The surplus of 500 does not turn into a negative balance; a balance stops at 0.
        QTest::addRow("more than owed is held") << QList<qint64>{1000} << qint64(1500) << QList<qint64>{0};
        QTest::addRow("no sales") << QList<qint64>{} << qint64(500) << QList<qint64>{};
    }

    // The result holds one balance per credit in the order given, so the caller has to pass the
    // credits oldest first for the oldest to be settled first.
    void creditAllocation()
    {
        QFETCH(QList<qint64>, credits);
        QFETCH(qint64, payments);
        QFETCH(QList<qint64>, balances);
        const std::vector<qint64> out = CreditMath::allocate({credits.begin(), credits.end()}, payments);
        QCOMPARE(QList<qint64>(out.begin(), out.end()), balances);
    }

    void creditIsCountedInTenThousandths_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<std::optional<double>>("paid");
        QTest::addColumn<qint64>("credit");
        // No value means the sale was paid in full and leaves no credit, while 0.0 in the last row
        // means nothing was paid and the whole total is owed. The two must not be merged.
        QTest::addRow("paid in full") << 220.0 << std::optional<double>() << qint64(0);
        // 0.3 - 0.1 in doubles is slightly below 0.2. Each side is turned into whole
        // ten-thousandths, 3000 - 1000 = 2000, so no fraction is lost.
        QTest::addRow("a binary fraction") << 0.3 << std::optional(0.1) << qint64(2000);
        QTest::addRow("four decimals") << 1234.5678 << std::optional(0.0001) << qint64(12345677);
        QTest::addRow("nothing paid") << 99.9999 << std::optional(0.0) << qint64(999999);
    }

    void creditIsCountedInTenThousandths()
    {
        QFETCH(double, total);
        QFETCH(std::optional<double>, paid);
        QFETCH(qint64, credit);
        QCOMPARE(CreditMath::credit(total, paid), credit);
        // Turning units into an amount and back must give the same integer, or balances would
        // drift each time they pass through a double.
        QCOMPARE(CreditMath::units(CreditMath::amount(credit)), credit);
    }

    // An empty optional means the expense has no share in the range, which is kept apart from a
    // share of 0.
    void expenseShares_data()
    {
        QTest::addColumn<ExpenseShare::Expense>("expense");
        QTest::addColumn<ExpenseShare::Range>("range");
        QTest::addColumn<std::optional<double>>("share");

        // A month's amount is divided by the days on which it runs in that month: 31000 / 31 =
        // 1000 in March, 31000 / 30 = 1033.3333 in April. In 2024 it runs for ten months, hence
        // 310000.
        const auto monthly = recurring(31000, ExpensePeriod::monthly, d(2024, 3, 1));
        QTest::addRow("monthly, a March day")
            << monthly << ExpenseShare::day(d(2024, 3, 7)) << std::optional<double>(1000);
        QTest::addRow("monthly, an April day")
            << monthly << ExpenseShare::day(d(2024, 4, 30)) << std::optional<double>(1033.3333);
        QTest::addRow("monthly, March") << monthly << ExpenseShare::month(2024, 3) << std::optional<double>(31000);
        QTest::addRow("monthly, April") << monthly << ExpenseShare::month(2024, 4) << std::optional<double>(31000);
        QTest::addRow("monthly, 2024") << monthly << ExpenseShare::year(2024) << std::optional<double>(310000);
        QTest::addRow("monthly, before its start")
            << monthly << ExpenseShare::day(d(2024, 2, 29)) << std::optional<double>();
        QTest::addRow("monthly, 2023") << monthly << ExpenseShare::year(2023) << std::optional<double>();

        // The first month is charged in full and spread over the days left: 20 to 31 March is 12
        // days, so 31000 / 12 = 2583.3333 a day.
        const auto late = recurring(31000, ExpensePeriod::monthly, d(2024, 3, 20));
        QTest::addRow("late start, a day")
            << late << ExpenseShare::day(d(2024, 3, 31)) << std::optional<double>(2583.3333);
        QTest::addRow("late start, the day before")
            << late << ExpenseShare::day(d(2024, 3, 19)) << std::optional<double>();
        QTest::addRow("late start, March") << late << ExpenseShare::month(2024, 3) << std::optional<double>(31000);

        const auto single = once(5000, ExpensePeriod::monthly, d(2024, 3, 5), d(2024, 4, 4));
        QTest::addRow("once, its day") << single << ExpenseShare::day(d(2024, 3, 5)) << std::optional<double>(5000);
        QTest::addRow("once, the next day") << single << ExpenseShare::day(d(2024, 3, 6)) << std::optional<double>();
        QTest::addRow("once, inside its end date")
            << single << ExpenseShare::day(d(2024, 4, 1)) << std::optional<double>();
        QTest::addRow("once, March") << single << ExpenseShare::month(2024, 3) << std::optional<double>(5000);
        QTest::addRow("once, April") << single << ExpenseShare::month(2024, 4) << std::optional<double>();
        QTest::addRow("once, 2024") << single << ExpenseShare::year(2024) << std::optional<double>(5000);

        // 2024 has 366 days, so a day costs 6000 / 366 = 16.3934. March is 31 unrounded days,
        // 508.1967; adding up the rounded day would give 508.1954.
        const auto yearly = recurring(6000, ExpensePeriod::yearly, d(2024, 1, 1));
        QTest::addRow("yearly, a day of a leap year")
            << yearly << ExpenseShare::day(d(2024, 6, 1)) << std::optional<double>(16.3934);
        QTest::addRow("yearly, March") << yearly << ExpenseShare::month(2024, 3) << std::optional<double>(508.1967);
        QTest::addRow("yearly, 2024") << yearly << ExpenseShare::year(2024) << std::optional<double>(6000);
        QTest::addRow("yearly, 2025 in full") << yearly << ExpenseShare::year(2025) << std::optional<double>(6000);
        // 2 November to 31 December is 60 days, and the full 6000 is spread over them: 100 a day.
        const auto yearlyLate = recurring(6000, ExpensePeriod::yearly, d(2024, 11, 2));
        QTest::addRow("yearly from November, 2024")
            << yearlyLate << ExpenseShare::year(2024) << std::optional<double>(6000);
        QTest::addRow("yearly from November, a day")
            << yearlyLate << ExpenseShare::day(d(2024, 12, 31)) << std::optional<double>(100);

        // The end date is included: 1 to 10 March is ten days of 300, so 3000.
        const auto daily = recurring(300, ExpensePeriod::daily, d(2024, 3, 1), d(2024, 3, 10));
        QTest::addRow("stopped daily, its last day")
            << daily << ExpenseShare::day(d(2024, 3, 10)) << std::optional<double>(300);
        QTest::addRow("stopped daily, after") << daily << ExpenseShare::day(d(2024, 3, 11)) << std::optional<double>();
        QTest::addRow("stopped daily, March") << daily << ExpenseShare::month(2024, 3) << std::optional<double>(3000);
        QTest::addRow("stopped daily, 2024") << daily << ExpenseShare::year(2024) << std::optional<double>(3000);

        // Stopping early does not lower the month's amount; 3000 over ten running days is 300 a
        // day.
        const auto stoppedMonthly = recurring(3000, ExpensePeriod::monthly, d(2024, 3, 1), d(2024, 3, 10));
        QTest::addRow("monthly stopped mid-month, a day")
            << stoppedMonthly << ExpenseShare::day(d(2024, 3, 2)) << std::optional<double>(300);
        QTest::addRow("monthly stopped mid-month, March")
            << stoppedMonthly << ExpenseShare::month(2024, 3) << std::optional<double>(3000);
        QTest::addRow("stopped on its first day") << recurring(50, ExpensePeriod::monthly, d(2024, 5, 9), d(2024, 5, 9))
                                                  << ExpenseShare::day(d(2024, 5, 9)) << std::optional<double>(50);
    }

    void expenseShares()
    {
        QFETCH(ExpenseShare::Expense, expense);
        QFETCH(ExpenseShare::Range, range);
        QFETCH(std::optional<double>, share);
        QCOMPARE(ExpenseShare::share(expense, range), share);
    }

    // Each share is rounded to four decimals, so 31 days can differ from their month by about
    // 0.0016 and twelve months from their year by less. The bound of 0.01 leaves room for that but
    // not for a missing day.
    void daysAddUpToMonthsAndMonthsToYears()
    {
        const QList<ExpenseShare::Expense> expenses{
            recurring(31000, ExpensePeriod::monthly, d(2024, 3, 20)),
            recurring(6000, ExpensePeriod::yearly, d(2024, 2, 11), d(2024, 9, 3)),
            recurring(12.5, ExpensePeriod::daily, d(2024, 1, 30))};
        for (const auto &expense : expenses) {
            double year = 0;
            for (int month = 1; month <= 12; ++month) {
                const ExpenseShare::Range range = ExpenseShare::month(2024, month);
                double days = 0;
                // Days outside the expense's run have no share and count as 0 in the sum.
                for (QDate day = range.first; day <= range.last; day = day.addDays(1))
                    days += ExpenseShare::share(expense, ExpenseShare::day(day)).value_or(0);
                const double whole = ExpenseShare::share(expense, range).value_or(0);
                QVERIFY2(std::abs(days - whole) < 0.01,
                         qPrintable(u"month %1: %2 vs %3"_s.arg(month).arg(days).arg(whole)));
                year += whole;
            }
            QVERIFY(std::abs(year - ExpenseShare::share(expense, ExpenseShare::year(2024)).value_or(0)) < 0.01);
        }
    }

    void overviewElements()
    {
        // Both ends are included: four days of February, since 2024 is a leap year, and three of
        // March.
        const auto days = OverviewPeriods::days(d(2024, 2, 26), d(2024, 3, 3));
        QCOMPARE(days.size(), 7);
        QCOMPARE(days.at(3).key, u"2024-02-29"_s);
        QCOMPARE(days.at(4).days.first, d(2024, 3, 1));

        // The client asks for 1 January to 2 January of the next year: 13 whole months.
        const auto months = OverviewPeriods::months(d(2024, 1, 1), d(2025, 1, 2));
        QCOMPARE(months.size(), 13);
        QCOMPARE(months.first().key, u"01-2024"_s);
        QCOMPARE(months.last().key, u"01-2025"_s);
        QCOMPARE(months.last().days.last, d(2025, 1, 31));
        // Calendar months touched are counted, whatever the day: 12 in 2024, 12 in 2025 and 2 in
        // 2026.
        QCOMPARE(OverviewPeriods::monthsBetween(d(2024, 1, 15), d(2026, 2, 1)), 26);
        QCOMPARE(OverviewPeriods::months(d(2024, 1, 1), d(2024, 1, 2)).size(), 1);
    }

    // Shares are added up under the first member of each entry. On 5 March key 1 gets 31000 / 31 +
    // 500 = 1500; on the 11th the single expense is over and it gets 1000.
    void overviewExpenseSums()
    {
        const QList<OverviewPeriods::ChargedExpense> expenses{
            {1, recurring(31000, ExpensePeriod::monthly, d(2024, 3, 1))},
            {1, once(500, ExpensePeriod::daily, d(2024, 3, 5), d(2024, 3, 6))},
            {0, recurring(6000, ExpensePeriod::yearly, d(2024, 1, 1))},
            {2, recurring(300, ExpensePeriod::daily, d(2024, 3, 1), d(2024, 3, 10))},
        };
        const auto day = OverviewPeriods::expenseSums(expenses, ExpenseShare::day(d(2024, 3, 5)));
        QCOMPARE(day, (std::map<qint64, double>{{0, 16.3934}, {1, 1500}, {2, 300}}));
        const auto later = OverviewPeriods::expenseSums(expenses, ExpenseShare::day(d(2024, 3, 11)));
        // Key 2 is missing rather than 0, because its only expense stopped on the 10th.
        QCOMPARE(later, (std::map<qint64, double>{{0, 16.3934}, {1, 1000}}));
        const auto march = OverviewPeriods::expenseSums(expenses, ExpenseShare::month(2024, 3));
        QCOMPARE(march, (std::map<qint64, double>{{0, 508.1967}, {1, 31500}, {2, 3000}}));
    }
};

QTEST_GUILESS_MAIN(TestSalesRules)
#include "tst_salesrules.moc"
