// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/stocklistmodel.h"

#include "client/kit/followtexts.h"

#include "client/kit/numberfield.h"
#include "client/model/item.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"

using namespace Qt::StringLiterals;

// Presents stock entries without copying them: each row is only an index into the shared snapshot,
// and rowData() looks the entry up when a role is asked for. setRows() installs a snapshot with
// its full order, and setSearch() filters that order into the visible rows, so emptying the search
// brings the rest back. Switched cards are remembered by entry index, not by row, so a switch
// outlives a search.
StockListModel::StockListModel(QObject *parent)
    : RowsModel({{ItemNameRole, "itemName"},
                 {FigureTextRole, "figureText"},
                 {StoreNameRole, "storeName"},
                 {IsShortRole, "isShort"},
                 {UpdatedTodayRole, "updatedToday"},
                 {ItemIdRole, "itemId"},
                 {StoreIdRole, "storeId"},
                 {QuantityInputRole, "quantityInput"},
                 {PriceInputRole, "priceInput"}},
                parent)
{
    followTexts(this, [this] { refreshRows({FigureTextRole}); });
}

const StockEntry *StockListModel::entryAt(int row) const
{
    if (!m_snapshot || row < 0 || row >= count())
        return nullptr;
    // This points into the snapshot, so a caller must not keep it past the next setRows(), which
    // may drop that snapshot.
    return &m_snapshot->entries.at(rowAt(row));
}

QVariant StockListModel::rowData(const int &entryIndex, int, int role) const
{
    if (!m_snapshot)
        return {};
    const StockEntry *entry = &m_snapshot->entries.at(entryIndex);
    switch (role) {
    case ItemNameRole:
        return entry->itemName;
    case FigureTextRole:
        // Formatted here, for the rows on screen only: a long list is not formatted up front.
        return m_switched.contains(entryIndex) ? tr("Purchased %1").arg(formatAmount(entry->price))
                                               : tr("Stock %1").arg(formatAmount(entry->quantity));
    case StoreNameRole:
        return entry->storeName;
    case IsShortRole:
        return entry->isShort;
    case UpdatedTodayRole:
        return entry->updatedToday;
    case ItemIdRole:
        // A missing item or a missing id gives -1, which StockMoveForm::start() takes as no item
        // picked.
        return entry->row.item && entry->row.item->id ? *entry->row.item->id : qint64(-1);
    case StoreIdRole:
        return entry->row.store && entry->row.store->id ? *entry->row.store->id : qint64(-1);
    case QuantityInputRole:
        return NumberField::textOf(entry->row.quantity);
    case PriceInputRole:
        return NumberField::textOf(entry->row.price);
    default:
        return {};
    }
}

void StockListModel::setRows(std::shared_ptr<const StockSnapshot> snapshot, QList<int> order)
{
    const bool searched = !m_search.isEmpty();
    replaceRows(order, [&] {
        // Order and switches hold indexes into the snapshot, so they change together with it:
        // index 7 of an old list would be out of range in a new one of five entries.
        m_snapshot = std::move(snapshot);
        m_order = std::move(order);
        m_switched.clear();
        m_search.clear();
    });
    if (searched)
        Q_EMIT searchChanged();
}

QList<int> StockListModel::matching(const QString &search) const
{
    if (search.isEmpty() || !m_snapshot)
        return m_order;
    const QString key = search.toLower();
    QList<int> shown;
    for (const int index : m_order) {
        // Only the search is lowered here, so case is ignored only if nameKey is lower-case
        // already.
        if (m_snapshot->entries.at(index).nameKey.startsWith(key))
            shown.append(index);
    }
    return shown;
}

void StockListModel::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    replaceRows(matching(search));
    Q_EMIT searchChanged();
}

void StockListModel::setCanSwitchFigure(bool can)
{
    if (can == m_canSwitchFigure)
        return;
    m_canSwitchFigure = can;
    // Cards still switched would go on showing their purchase price, so they return to stock
    // before the signal goes out.
    if (!can && !m_switched.isEmpty()) {
        m_switched.clear();
        refreshRows({FigureTextRole});
    }
    Q_EMIT canSwitchFigureChanged();
}

void StockListModel::switchFigure(int row)
{
    if (!m_canSwitchFigure || row < 0 || row >= count())
        return;
    const int entry = rowAt(row);
    // remove() returns false when the entry was not switched, and only then is it added.
    if (!m_switched.remove(entry))
        m_switched.insert(entry);
    refreshRow(row, {FigureTextRole});
}
