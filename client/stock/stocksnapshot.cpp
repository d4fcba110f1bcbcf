// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/stocksnapshot.h"

#include "client/model/item.h"
#include "client/model/sale.h"
#include "client/model/store.h"

#include <algorithm>
#include <limits>

// Turns stock rows into the figures and orders the page shows. One pass gives each row its sort
// and search keys and adds it to the sums, with missing values read as 0. The entries are sorted
// next, and the short ones are collected by index only after that, because a later reorder would
// leave those indexes pointing at other rows.
bool isShort(const Inventory &row)
{
    const double quantity = row.quantity ? row.quantity->toDouble() : 0;
    const double minimum = row.item && row.item->minRestock ? row.item->minRestock->toDouble() : 0;
    return quantity <= minimum;
}

StockSnapshot StockSnapshot::build(const QList<Inventory> &rows, QDate today)
{
    StockSnapshot snapshot;
    snapshot.entries.reserve(rows.size());
    for (const Inventory &row : rows) {
        StockEntry entry;
        entry.row = row;
        if (row.item) {
            entry.itemName = row.item->name.value_or(QString());
            if (row.item->sales && !row.item->sales->isEmpty() && row.item->sales->constLast().date)
                entry.lastSaleKey = row.item->sales->constLast().date->toMSecsSinceEpoch();
        }
        entry.nameKey = entry.itemName.toLower();
        entry.storeName = row.store ? row.store->name.value_or(QString()) : QString();
        // The sort below is descending, so the smallest qint64 puts a row without a date behind
        // every dated one.
        entry.updatedKey = row.updatedAt ? row.updatedAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        entry.updatedToday = row.updatedAt && row.updatedAt->date() == today;
        entry.quantity = row.quantity ? row.quantity->toDouble() : 0;
        entry.price = row.price ? row.price->toDouble() : 0;
        entry.isShort = isShort(row);
        snapshot.quantity += entry.quantity;
        snapshot.worth += entry.quantity * entry.price;
        snapshot.entries.append(std::move(entry));
    }
    std::stable_sort(snapshot.entries.begin(), snapshot.entries.end(),
                     [](const StockEntry &a, const StockEntry &b) { return a.updatedKey > b.updatedKey; });
    for (int i = 0; i < snapshot.entries.size(); ++i) {
        if (snapshot.entries.at(i).isShort)
            snapshot.shortage.append(i);
    }
    std::stable_sort(snapshot.shortage.begin(), snapshot.shortage.end(), [&](int a, int b) {
        const auto &sa = snapshot.entries.at(a).lastSaleKey;
        const auto &sb = snapshot.entries.at(b).lastSaleKey;
        // Two dated rows compare by date and a dated row goes before an undated one. Two undated
        // rows rank equal, so the stable sort keeps them in last-updated order.
        if (sa && sb)
            return *sa > *sb;
        return sa.has_value() && !sb.has_value();
    });
    return snapshot;
}
