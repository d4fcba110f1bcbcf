// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/overviewperiods.h"

#include "server/domain/stockmath.h"

// Splits a date range into labelled days or whole months, and adds up per store what the expenses
// cost within one such element. The element's `days` range is what expenseSums takes as its range.
QList<OverviewPeriods::Period> OverviewPeriods::days(const QDate &start, const QDate &end)
{
    QList<Period> out;
    for (QDate day = start; day <= end; day = day.addDays(1))
        out.append({day.toString(Qt::ISODate), ExpenseShare::day(day)});
    return out;
}

int OverviewPeriods::monthsBetween(const QDate &start, const QDate &end)
{
    // Both end months count: November 2023 to February 2024 is 12 + 2 - 11 + 1 = 4.
    return (end.year() - start.year()) * 12 + end.month() - start.month() + 1;
}

QList<OverviewPeriods::Period> OverviewPeriods::months(const QDate &start, const QDate &end)
{
    QList<Period> out;
    // Starting on the 1st keeps addMonths from clipping a day such as the 31st and includes the
    // month in which `end` falls.
    for (QDate first(start.year(), start.month(), 1); first <= end; first = first.addMonths(1)) {
        out.append({QStringLiteral("%1-%2").arg(first.month(), 2, 10, QLatin1Char('0')).arg(first.year()),
                    ExpenseShare::month(first.year(), first.month())});
    }
    return out;
}

std::map<qint64, double> OverviewPeriods::expenseSums(const QList<ChargedExpense> &expenses,
                                                      const ExpenseShare::Range &range)
{
    std::map<qint64, double> sums;
    for (const ChargedExpense &charged : expenses) {
        if (const auto share = ExpenseShare::share(charged.expense, range))
            sums[charged.storeKey] += *share;
    }
    // Rounding comes before the test, so a sum that rounds to 0 is dropped too. erase returns the
    // next position, which keeps the loop valid.
    for (auto it = sums.begin(); it != sums.end();) {
        it->second = StockMath::r4(it->second);
        it = it->second > 0 ? std::next(it) : sums.erase(it);
    }
    return sums;
}
