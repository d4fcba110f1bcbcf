// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemstockmodel.h"

#include "client/model/store.h"
#include "client/money/amountformat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Sorts an item's stock records once, when they are given, and writes their texts each time a view
// reads a role. The date function is also called at that moment, so the mark for today is worked
// out on reading and not stored with the row.
ItemStockModel::ItemStockModel(QObject *parent, Today today)
    : RowsModel({{StoreNameRole, "storeName"},
                 {QuantityTextRole, "quantityText"},
                 {PriceTextRole, "priceText"},
                 {UpdatedTodayRole, "updatedToday"}},
                parent),
      m_today(std::move(today))
{
}

void ItemStockModel::setRows(QList<Inventory> rows)
{
    // Newest first; rows that never say when they changed go last, in the server's order.
    std::stable_sort(rows.begin(), rows.end(), [](const Inventory &a, const Inventory &b) {
        // Past this test both dates are set, so they can be dereferenced below. Two undated rows
        // give false both ways and count as equal.
        if (!a.updatedAt || !b.updatedAt)
            return a.updatedAt.has_value() && !b.updatedAt.has_value();
        return *a.updatedAt > *b.updatedAt;
    });
    replaceRows(std::move(rows));
}

QVariant ItemStockModel::rowData(const Inventory &row, int, int role) const
{
    switch (role) {
    case StoreNameRole:
        return row.store && row.store->name ? *row.store->name : QString();
    case QuantityTextRole:
        // A missing quantity is written as zero, not left blank.
        return formatAmount(row.quantity ? row.quantity->toDouble() : 0);
    case PriceTextRole:
        return formatAmount(row.price ? row.price->toDouble() : 0, u"###,###.## BR"_s);
    case UpdatedTodayRole:
        return row.updatedAt && row.updatedAt->date() == m_today();
    default:
        return {};
    }
}
