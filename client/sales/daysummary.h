// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/payment.h"
#include "client/model/sale.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

/// The figures on the day dashboard's summary cards, from the day's live sales and payments:
/// cash, profit, quantity, the number of distinct items and profit × 100 ÷ the sales' total;
/// and the credit the day's sales gave and the payments received against old debts. Cash is
/// what came in: what was paid at each sale (its total, for a sale without a `paid`) and the
/// payments. Missing amounts count as 0; sales without an item id count by their item name.
struct DaySummary
{
    Q_DECLARE_TR_FUNCTIONS(DaySummary)

public:
    double cash = 0;
    double salesTotal = 0;
    double creditGiven = 0;
    double paymentsReceived = 0;
    double profit = 0;
    double quantity = 0;
    int types = 0;
    double percentage = 0;

    /// The live sales of a day list, newest "created_at" first: what the dashboard shows and sums.
    static QList<Sale> shownSales(const QList<Sale> &dayList);
    static DaySummary of(const QList<Sale> &shown, const QList<Payment> &payments = {});
    /// The live payments of a day list, of the store when one is given.
    static QList<Payment> livePayments(const QList<Payment> &payments, std::optional<qint64> storeId);

    /// "Profit", or "Loss" when the profit is negative.
    QString profitLabel() const;
    QString profitText() const;
    QString cashText() const;
    QString creditGivenText() const;
    QString paymentsText() const;
    QString quantityText() const;
    QString typesText() const;
    /// The percentage and " %"; one that is not a number reads 0.
    QString percentageText() const;
};
