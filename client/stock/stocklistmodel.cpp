// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/stocklistmodel.h"

#include "client/kit/numberfield.h"
#include "client/model/item.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"

using namespace Qt::StringLiterals;

// Presents chosen entries of a shared, read-only snapshot as list rows without copying them.
// m_order holds entry indexes in display order and m_shown the part of it that passes the search,
// so a row is turned into an entry through m_shown. Switched cards are remembered by entry index,
// not by row, and so survive a change of search. setRows replaces all of this at once; its indexes
// must lie within the snapshot's entries.
StockListModel::StockListModel(QObject *parent) : QAbstractListModel(parent)
{
}

int StockListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

const StockEntry *StockListModel::entryAt(int row) const
{
    // The pointer leads into the snapshot, so callers should not keep it past the next setRows.
    if (!m_snapshot || row < 0 || row >= m_shown.size())
        return nullptr;
    return &m_snapshot->entries.at(m_shown.at(row));
}

QVariant StockListModel::data(const QModelIndex &index, int role) const
{
    const StockEntry *entry = entryAt(index.row());
    if (!entry || !index.isValid())
        return {};
    switch (role) {
    case ItemNameRole:
        return entry->itemName;
    // m_shown can be read at this row without a further check, because entryAt has already found
    // it in range.
    case FigureTextRole:
        // Formatted here, for the rows on screen only: a long list is not formatted up front.
        return m_switched.contains(m_shown.at(index.row())) ? u"Purchased "_s + formatAmount(entry->price)
                                                            : u"Stock "_s + formatAmount(entry->quantity);
    case StoreNameRole:
        return entry->storeName;
    case IsShortRole:
        return entry->isShort;
    case UpdatedTodayRole:
        return entry->updatedToday;
    case ItemIdRole:
        // An item without an id gives -1, which StockMoveForm::start takes as no item picked.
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

QHash<int, QByteArray> StockListModel::roleNames() const
{
    return {{ItemNameRole, "itemName"}, {FigureTextRole, "figureText"},       {StoreNameRole, "storeName"},
            {IsShortRole, "isShort"},   {UpdatedTodayRole, "updatedToday"},   {ItemIdRole, "itemId"},
            {StoreIdRole, "storeId"},   {QuantityInputRole, "quantityInput"}, {PriceInputRole, "priceInput"}};
}

void StockListModel::setRows(std::shared_ptr<const StockSnapshot> snapshot, QList<int> order)
{
    // The old count is read before the reset, so countChanged is sent only on a real difference,
    // and after endResetModel, when listeners can read the new rows.
    const int before = count();
    beginResetModel();
    m_snapshot = std::move(snapshot);
    m_order = std::move(order);
    m_shown = m_order;
    m_switched.clear();
    const bool searched = !m_search.isEmpty();
    m_search.clear();
    endResetModel();
    if (searched)
        Q_EMIT searchChanged();
    if (before != count())
        Q_EMIT countChanged();
}

QList<int> StockListModel::matching(const QString &search) const
{
    if (search.isEmpty() || !m_snapshot)
        return m_order;
    const QString key = search.toLower();
    QList<int> shown;
    // Walking m_order keeps its order: with m_order 4, 1, 7 and matches at 1 and 7, the result is
    // 1, 7 and row 0 shows entry 1.
    for (const int index : m_order) {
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
    const int before = count();
    beginResetModel();
    // The search starts again from m_order rather than from the rows shown, so shortening the text
    // brings cards back.
    m_shown = matching(search);
    endResetModel();
    Q_EMIT searchChanged();
    if (before != count())
        Q_EMIT countChanged();
}

void StockListModel::setCanSwitchFigure(bool can)
{
    if (can == m_canSwitchFigure)
        return;
    m_canSwitchFigure = can;
    if (!can && !m_switched.isEmpty()) {
        m_switched.clear();
        // The whole list is announced, since the switches were kept by entry and not by row. The
        // count test avoids asking for index -1 when the search hides every card.
        if (count() > 0)
            Q_EMIT dataChanged(index(0), index(count() - 1), {FigureTextRole});
    }
    Q_EMIT canSwitchFigureChanged();
}

void StockListModel::switchFigure(int row)
{
    if (!m_canSwitchFigure || row < 0 || row >= count())
        return;
    const int entry = m_shown.at(row);
    // remove returns false when the entry was not switched, which makes these two lines a toggle.
    if (!m_switched.remove(entry))
        m_switched.insert(entry);
    Q_EMIT dataChanged(index(row), index(row), {FigureTextRole});
}
