// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/daysummary.h"

#include "client/money/amountformat.h"
#include "client/sales/saletexts.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

// Reduces a day's sales to the live ones, newest first, and sums them into the figures and texts
// of the summary cards. `of` does not filter deleted sales itself, so it must be given the list
// that `shownSales` returns.
QList<Sale> DaySummary::shownSales(const QList<Sale> &dayList)
{
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(dayList.size());
    for (qsizetype i = 0; i < dayList.size(); ++i) {
        const Sale &sale = dayList.at(i);
        if (SaleTexts::isDeleted(sale))
            continue;
        // Each sale's key is computed once and paired with its index, so sorting moves small pairs
        // rather than whole sales. Equal keys keep their day list order.
        order.emplace_back(SaleTexts::orderKey(sale.createdAt), i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<Sale> shown;
    shown.reserve(qsizetype(order.size()));
    for (const auto &entry : order)
        shown.append(dayList.at(entry.second));
    return shown;
}

DaySummary DaySummary::of(const QList<Sale> &shown)
{
    DaySummary summary;
    QSet<QString> items;
    for (const Sale &sale : shown) {
        summary.cash += SaleTexts::amount(sale.totalPrice);
        summary.profit += SaleTexts::amount(sale.totalProfit);
        summary.quantity += SaleTexts::amount(sale.quantity);
        // Two sales of item 7 and one without an id named "Tea" make two types.
        items.insert(sale.itemsId ? QString::number(*sale.itemsId) : sale.itemName.value_or(QString()));
    }
    summary.types = int(items.size());
    // A profit of 30 on cash of 120 gives 25. With no sales, 0 ÷ 0 is not a number, which
    // `percentageText` turns into 0.
    summary.percentage = summary.profit * 100 / summary.cash;
    return summary;
}

QString DaySummary::profitLabel() const
{
    return profit < 0 ? u"Loss"_s : u"Profit"_s;
}

QString DaySummary::profitText() const
{
    return formatAmount(profit);
}

QString DaySummary::cashText() const
{
    return formatAmount(cash);
}

QString DaySummary::quantityText() const
{
    return formatAmount(quantity);
}

QString DaySummary::typesText() const
{
    return formatAmount(types);
}

QString DaySummary::percentageText() const
{
    return formatAmount(std::isnan(percentage) ? 0.0 : percentage) + u" %"_s;
}
