// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/sale.h"

#include <QList>
#include <QString>

/// The figures on the day dashboard's summary cards, from the day's live sales: cash,
/// profit, quantity, the number of distinct items and profit × 100 ÷ cash. Missing amounts
/// count as 0; sales without an item id count by their item name.
struct DaySummary
{
    double cash = 0;
    double profit = 0;
    double quantity = 0;
    int types = 0;
    double percentage = 0;

    /// The live sales of a day list, newest "created_at" first: what the dashboard shows and sums.
    static QList<Sale> shownSales(const QList<Sale> &dayList);
    static DaySummary of(const QList<Sale> &shown);

    /// "Profit", or "Loss" when the profit is negative.
    QString profitLabel() const;
    QString profitText() const;
    QString cashText() const;
    QString quantityText() const;
    QString typesText() const;
    /// The percentage and " %"; one that is not a number reads 0.
    QString percentageText() const;
};
