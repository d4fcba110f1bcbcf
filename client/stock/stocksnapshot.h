// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/inventory.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

/// One stock row with what the stock page sorts, searches and marks it by, worked out once.
struct StockEntry
{
    Inventory row;
    QString itemName;
    QString nameKey; ///< the item name in lower case, for the prefix search
    QString storeName;
    qint64 updatedKey = 0;             ///< ms since the epoch of `updated_at`; rows without one sort last
    std::optional<qint64> lastSaleKey; ///< ms of the date of the item's last sale, if any
    double quantity = 0;
    double price = 0;
    bool isShort = false;
    bool updatedToday = false;
};

/// The stock page's rows in the order it shows them (last updated first), the shortage
/// list's order and the summary's sums. Built off the UI thread from a fresh list.
struct StockSnapshot
{
    QList<StockEntry> entries;
    QList<int> shortage; ///< indexes into entries: short rows, latest sale first, unsold last
    double quantity = 0;
    double worth = 0;

    static StockSnapshot build(const QList<Inventory> &rows, QDate today);
};

/// A row is short when its quantity is at most its item's minimum restock; a missing
/// quantity, item or minimum counts as 0, so an empty row of an item without a minimum is short.
bool isShort(const Inventory &row);
