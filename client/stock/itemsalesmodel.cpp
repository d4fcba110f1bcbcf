// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemsalesmodel.h"

#include "client/calendar/dateformat.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"
#include "client/stock/daygroups.h"

using namespace Qt::StringLiterals;

namespace {
// A missing number counts as 0, so a sale without a quantity or price still gets written-out
// texts.
double valueOf(const std::optional<Number> &number)
{
    return number ? number->toDouble() : 0;
}
} // namespace

void ItemSalesModel::setSales(const QList<Sale> &sales)
{
    // The new rows are built aside and swapped in at the end, so views see a single reset.
    // Headings are rows too: two days with 2 and 1 sales give 5 rows, and count reports 5.
    QList<Row> rows;
    for (const DayGroup<Sale> &group : groupByDay(sales, [](const Sale &sale) { return sale.date; })) {
        Row heading;
        heading.heading = true;
        heading.title = dayHeading(group.day);
        rows.append(heading);
        for (const Sale &sale : group.entries) {
            Row row;
            row.title = sale.itemName.value_or(QString());
            row.quantityText = formatAmount(valueOf(sale.quantity)) + u" × "_s + formatAmount(valueOf(sale.unitPrice));
            row.totalText = formatAmount(valueOf(sale.totalPrice), u"###,###.## BR"_s);
            row.timeText = sale.date ? displayDate(*sale.date, u".h:.mn .sh"_s) : QString();
            row.storeName = sale.store && sale.store->name ? *sale.store->name : QString();
            row.sale = sale;
            rows.append(row);
        }
    }
    // Compared before the move below, which hands the new list over to m_rows.
    const bool resized = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // Emitted after the reset has ended, so whoever reads count in response gets the new size.
    if (resized)
        Q_EMIT countChanged();
}

int ItemSalesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ItemSalesModel::data(const QModelIndex &index, int role) const
{
    // Guards the at() below, which needs a row inside the list; an index with a parent is refused
    // as well, since the list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case HeadingRole:
        return row.heading;
    case TitleRole:
        return row.title;
    case QuantityTextRole:
        return row.quantityText;
    case TotalTextRole:
        return row.totalText;
    case TimeTextRole:
        return row.timeText;
    case StoreNameRole:
        return row.storeName;
    case SaleRole:
        // A heading row holds only a default-constructed Sale, so an invalid QVariant is returned
        // instead of a record that looks real.
        return row.heading ? QVariant() : QVariant::fromValue(row.sale);
    default:
        return {};
    }
}

QHash<int, QByteArray> ItemSalesModel::roleNames() const
{
    return {{HeadingRole, "heading"},
            {TitleRole, "title"},
            {QuantityTextRole, "quantityText"},
            {TotalTextRole, "totalText"},
            {TimeTextRole, "timeText"},
            {StoreNameRole, "storeName"},
            {SaleRole, "sale"}};
}
