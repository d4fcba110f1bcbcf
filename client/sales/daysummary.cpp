// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/daysummary.h"

#include "client/money/amountformat.h"
#include "client/sales/saletexts.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

// Turns a day's sales and payments into the dashboard's figures and their written forms.
// shownSales and livePayments pick and order the records, and of() then adds up whatever lists it
// is handed without filtering them again, so deleted records must be gone before it is called. The
// text methods only format the stored figures.
QList<Sale> DaySummary::shownSales(const QList<Sale> &dayList)
{
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(dayList.size());
    for (qsizetype i = 0; i < dayList.size(); ++i) {
        const Sale &sale = dayList.at(i);
        if (SaleTexts::isDeleted(sale))
            continue;
        // The key is worked out once for each sale and kept with its index, so the sort moves
        // small pairs and not whole sales.
        order.emplace_back(SaleTexts::orderKey(sale.createdAt), i);
    }
    // Stable, so sales with equal keys keep the day list's order: keys 5, 9, 5 at indexes 0, 1, 2
    // come out as 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<Sale> shown;
    shown.reserve(qsizetype(order.size()));
    for (const auto &entry : order)
        shown.append(dayList.at(entry.second));
    return shown;
}

DaySummary DaySummary::of(const QList<Sale> &shown, const QList<Payment> &payments)
{
    DaySummary summary;
    QSet<QString> items;
    // Money in ten-thousandths, as the server counts it, so paid and owed add up to the total.
    qint64 paid = 0;
    qint64 credit = 0;
    for (const Sale &sale : shown) {
        const double total = SaleTexts::amount(sale.totalPrice);
        summary.salesTotal += total;
        summary.profit += SaleTexts::amount(sale.totalProfit);
        summary.quantity += SaleTexts::amount(sale.quantity);
        // Sales with neither an id nor a name share the empty key and count together as one type.
        items.insert(sale.itemsId ? QString::number(*sale.itemsId) : sale.itemName.value_or(QString()));
        const qint64 whole = std::llround(total * 10000);
        // A total of 110 with 60 paid gives 1100000 and 600000, so 500000, or 50, goes to credit.
        // Without a paid value the sale counts as paid in full.
        const qint64 paidNow = sale.paid ? std::llround(sale.paid->toDouble() * 10000) : whole;
        paid += paidNow;
        // Held at 0, so an overpaid sale does not lower the credit that other sales gave.
        credit += std::max<qint64>(0, whole - paidNow);
    }
    qint64 received = 0;
    for (const Payment &payment : payments)
        received += payment.amount ? std::llround(payment.amount->toDouble() * 10000) : 0;
    summary.types = int(items.size());
    summary.creditGiven = double(credit) / 10000;
    summary.paymentsReceived = double(received) / 10000;
    summary.cash = double(paid + received) / 10000;
    // With no sales this is 0 / 0, which is NaN; the field keeps it and percentageText writes it
    // as 0.
    summary.percentage = summary.profit * 100 / summary.salesTotal;
    return summary;
}

QList<Payment> DaySummary::livePayments(const QList<Payment> &payments, std::optional<qint64> storeId)
{
    QList<Payment> live;
    for (const Payment &payment : payments) {
        if (payment.isDeleted.value_or(false))
            continue;
        if (storeId && payment.storeId != storeId)
            continue;
        live.append(payment);
    }
    return live;
}

QString DaySummary::profitLabel() const
{
    return profit < 0 ? tr("Loss") : tr("Profit");
}

QString DaySummary::profitText() const
{
    return formatAmount(profit);
}

QString DaySummary::cashText() const
{
    return formatAmount(cash);
}

QString DaySummary::creditGivenText() const
{
    return formatAmount(creditGiven);
}

QString DaySummary::paymentsText() const
{
    return formatAmount(paymentsReceived);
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
