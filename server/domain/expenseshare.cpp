// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/expenseshare.h"

#include "server/domain/stockmath.h"

#include <algorithm>

// Works out what part of an expense falls in a range of days. share cuts the expense's in-force
// days to the range, then walks the calendar units it touches and adds amount × k / n for each,
// rounding only the final sum. Ranges include both ends throughout, hence the + 1 wherever days
// are counted.
ExpenseShare::Range ExpenseShare::day(const QDate &date)
{
    return {date, date};
}

ExpenseShare::Range ExpenseShare::month(int year, int month)
{
    const QDate first(year, month, 1);
    // Stepping back from the next month's first day finds the last day for any month length:
    // 2024-03-01 gives 2024-02-29.
    return {first, first.addMonths(1).addDays(-1)};
}

ExpenseShare::Range ExpenseShare::year(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

ExpenseShare::Range ExpenseShare::unitOf(ExpensePeriod period, const QDate &date)
{
    switch (period) {
    case ExpensePeriod::monthly:
        return month(date.year(), date.month());
    case ExpensePeriod::yearly:
        return year(date.year());
    case ExpensePeriod::daily:
        break;
    }
    return day(date);
}

qint64 ExpenseShare::overlap(const Range &a, const Range &b)
{
    const QDate first = std::max(a.first, b.first);
    const QDate last = std::min(a.last, b.last);
    return first > last ? 0 : first.daysTo(last) + 1;
}

std::optional<double> ExpenseShare::share(const Expense &expense, const Range &range)
{
    if (!expense.start.isValid() || range.first > range.last)
        return std::nullopt;
    if (!expense.recurring) {
        // A once expense is charged whole or not at all; its period and end are not looked at.
        if (expense.start < range.first || expense.start > range.last)
            return std::nullopt;
        return StockMath::r4(expense.amount);
    }
    // A running expense is in force without end; the range bounds it anyway.
    const Range inForce{expense.start, expense.end.value_or(range.last.addDays(1))};
    const Range touched{std::max(inForce.first, range.first), std::min(inForce.last, range.last)};
    if (touched.first > touched.last)
        return std::nullopt;
    // A daily unit is a single day, so k / n is 1 and counting days replaces the walk.
    if (expense.period == ExpensePeriod::daily)
        return StockMath::r4(expense.amount * double(touched.first.daysTo(touched.last) + 1));
    double total = 0;
    for (QDate at = touched.first; at <= touched.last;) {
        const Range unit = unitOf(expense.period, at);
        // n: the unit's in-force days, which may run past the range.
        const Range unitInForce{std::max(unit.first, expense.start),
                                expense.end ? std::min(unit.last, *expense.end) : unit.last};
        const qint64 n = overlap(unit, unitInForce);
        // A monthly 310 starting on 22 January has n = 10 there; for 30 to 31 January k = 2, which
        // gives 62.
        const qint64 k = overlap(unitInForce, touched);
        if (n > 0)
            total += expense.amount * double(k) / double(n);
        // The first unit may be entered midway; later ones start on their first day.
        at = unit.last.addDays(1);
    }
    return StockMath::r4(total);
}
