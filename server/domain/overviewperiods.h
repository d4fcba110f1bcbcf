// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/domain/expenseshare.h"

#include <QDate>
#include <QList>
#include <QString>

#include <map>
#include <optional>

/// The elements of the analytics overview: whole business days or whole
/// business months covering a range (even where the range cuts one), and the
/// per-store sums inside one element. Store key 0 stands for the whole organisation.
class OverviewPeriods
{
public:
    struct Period
    {
        QString key; // "YYYY-MM-DD" or "MM-YYYY"
        ExpenseShare::Range days;
    };

    /// One element per day of [start, end].
    static QList<Period> days(const QDate &start, const QDate &end);
    /// One element per calendar month holding a day of [start, end].
    static QList<Period> months(const QDate &start, const QDate &end);
    static int monthsBetween(const QDate &start, const QDate &end);

    struct ChargedExpense
    {
        qint64 storeKey = 0;
        ExpenseShare::Expense expense;
    };
    /// Σ of the shares per store key, only where the sum is above 0, rounded to 4 decimals.
    static std::map<qint64, double> expenseSums(const QList<ChargedExpense> &expenses,
                                                const ExpenseShare::Range &range);
};
