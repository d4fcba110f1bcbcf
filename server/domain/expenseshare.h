// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"

#include <QDate>

#include <optional>

/// Which expenses apply to a business day, month or year, and with what share.
/// A once expense is a single charge on its start day. A recurring one costs its
/// amount for every calendar unit of its period (day, month, year) that holds at
/// least one in-force day, spread evenly over that unit's in-force days; a
/// range's share is the sum over the units it meets of amount × k / n, so a
/// whole unit gives exactly the amount and days add up to months and years.
class ExpenseShare
{
public:
    struct Expense
    {
        double amount = 0;
        ExpensePeriod period = ExpensePeriod::daily;
        QDate start;
        std::optional<QDate> end; // inclusive
        bool recurring = true;
    };

    /// Inclusive business dates.
    struct Range
    {
        QDate first;
        QDate last;
    };

    static Range day(const QDate &date);
    static Range month(int year, int month);
    static Range year(int year);

    /// The share of `range`, rounded to 4 decimals; nothing when the expense does not apply.
    static std::optional<double> share(const Expense &expense, const Range &range);

private:
    /// The calendar unit of `period` that holds `date`.
    static Range unitOf(ExpensePeriod period, const QDate &date);
    static qint64 overlap(const Range &a, const Range &b);
};
