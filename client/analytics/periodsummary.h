// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/// One store's sales in a day or month of the overview.
struct StoreFigures
{
    QString storeId;
    double profit = 0;
    double cash = 0;

    friend bool operator==(const StoreFigures &, const StoreFigures &) = default;
};

/// One store's expenses in a day or month; store "0" is the whole organisation.
struct StoreExpense
{
    QString storeId;
    double amount = 0;

    friend bool operator==(const StoreExpense &, const StoreExpense &) = default;
};

/// A day (weekly overview) or a month (yearly overview) as the server sums it, per store.
/// Store ids are kept as text because the server may send any JSON scalar.
struct PeriodSummary
{
    QDateTime date;
    QString key;
    QList<StoreFigures> sales;
    QList<StoreExpense> expenses;

    /// Throws ModelError when "date" is not an ISO-8601 date-time or a figure is not a
    /// number; a missing figure counts as 0.
    static PeriodSummary fromJson(const QJsonObject &element);

    friend bool operator==(const PeriodSummary &, const PeriodSummary &) = default;
};

/// A period as a chart shows it: one slot per day or month, absent where nothing is known.
using PeriodEntries = QList<std::optional<PeriodSummary>>;
