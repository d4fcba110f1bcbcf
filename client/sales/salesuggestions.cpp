// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salesuggestions.h"

#include "client/model/item.h"
#include "client/model/sale.h"
#include "client/sales/saletexts.h"

#include <algorithm>
#include <vector>

// Offers the stock rows whose item name begins with the typed text, with at most one row selected.
// match picks and orders the rows without changing the model, setRows puts a list in place
// together with its selection, and setSelectedIndex moves the selection afterwards. A selection of
// -1 means none.
SaleSuggestions::SaleSuggestions(QObject *parent) : RowsModel({{NameRole, "name"}, {SelectedRole, "selected"}}, parent)
{
}

QString SaleSuggestions::nameOf(const Inventory &row)
{
    return row.item ? row.item->name.value_or(QString()) : QString();
}

namespace {
/// When the row's item last sold; nothing for an item without sales.
std::optional<qint64> lastSold(const Inventory &row)
{
    if (!row.item || !row.item->sales || row.item->sales->isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> &date = row.item->sales->constLast().date;
    return SaleTexts::orderKey(date);
}
} // namespace

QList<Inventory> SaleSuggestions::match(const QList<Inventory> &rows, std::optional<qint64> chosenStoreId,
                                        const QString &text)
{
    // Every name starts with an empty text, so without this an empty field would suggest the whole
    // stock.
    if (text.isEmpty())
        return {};
    // Holds the sort key and the row's index, so sorting moves small pairs instead of whole stock
    // rows.
    std::vector<std::pair<std::optional<qint64>, qsizetype>> found;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Inventory &row = rows.at(i);
        // Without a chosen store the rows of all stores take part.
        if (chosenStoreId && row.storeId != chosenStoreId)
            continue;
        if (nameOf(row).startsWith(text, Qt::CaseInsensitive))
            found.emplace_back(lastSold(row), i);
    }
    // Latest key first, rows without one last, ties in their given order: keys 30, none, 50 come
    // out as 50, 30, none.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        if (a.first && b.first)
            return *a.first > *b.first;
        return a.first.has_value() && !b.first.has_value();
    });
    QList<Inventory> matched;
    matched.reserve(qsizetype(found.size()));
    for (const auto &entry : found)
        matched.append(rows.at(entry.second));
    return matched;
}

void SaleSuggestions::setRows(QList<Inventory> rows, int selectedIndex)
{
    // Read before the move below, after which rows can no longer be asked for its size.
    const int size = static_cast<int>(rows.size());
    replaceRows(std::move(rows), [&] { m_selected = selectedIndex >= 0 && selectedIndex < size ? selectedIndex : -1; });
    Q_EMIT selectedIndexChanged();
}

void SaleSuggestions::setSelectedIndex(int index)
{
    // An index out of range is ignored, so the selection cannot be cleared here; setRows with -1
    // does that.
    if (index < 0 || index >= count() || index == m_selected)
        return;
    const int before = m_selected;
    // Set before the refreshes, because rowData works out SelectedRole by comparing with it.
    m_selected = index;
    refreshRow(before, {SelectedRole});
    refreshRow(index, {SelectedRole});
    Q_EMIT selectedIndexChanged();
}

QVariant SaleSuggestions::rowData(const Inventory &row, int index, int role) const
{
    switch (role) {
    case NameRole:
        return nameOf(row);
    case SelectedRole:
        return index == m_selected;
    default:
        return {};
    }
}
