// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemsalesmodel.h"

#include "client/calendar/dateformat.h"
#include "client/kit/followtexts.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"
#include "client/stock/daygroups.h"

using namespace Qt::StringLiterals;

namespace {
// Flattens an item's sales into a list in which each day's heading is followed by that day's
// sales. setSales writes the amounts and names into the rows once, while rowData writes the day
// and the time at each read. A number missing from a sale counts as 0 in its texts.
double valueOf(const std::optional<Number> &number)
{
    return number ? number->toDouble() : 0;
}
} // namespace

ItemSalesModel::ItemSalesModel(QObject *parent)
    : RowsModel({{HeadingRole, "heading"},
                 {TitleRole, "title"},
                 {QuantityTextRole, "quantityText"},
                 {TotalTextRole, "totalText"},
                 {TimeTextRole, "timeText"},
                 {StoreNameRole, "storeName"},
                 {SaleRole, "sale"}},
                parent)
{
    // Only these two roles are refreshed, because rowData formats them on reading; the other texts
    // were fixed by setSales and would come back unchanged.
    followTexts(this, [this] { refreshRows({TitleRole, TimeTextRole}); });
}

// Replaces all rows at once. A heading row carries only its day, so its sale and texts stay at
// their defaults.
void ItemSalesModel::setSales(const QList<Sale> &sales)
{
    QList<Row> rows;
    for (const DayGroup<Sale> &group : groupByDay(sales, [](const Sale &sale) { return sale.date; })) {
        Row heading;
        heading.heading = true;
        heading.day = group.day;
        rows.append(heading);
        for (const Sale &sale : group.entries) {
            Row row;
            row.title = sale.itemName.value_or(QString());
            row.quantityText = formatAmount(valueOf(sale.quantity)) + u" × "_s + formatAmount(valueOf(sale.unitPrice));
            row.totalText = formatAmount(valueOf(sale.totalPrice), u"###,###.## BR"_s);
            row.storeName = sale.store && sale.store->name ? *sale.store->name : QString();
            row.sale = sale;
            rows.append(row);
        }
    }
    replaceRows(std::move(rows));
}

QVariant ItemSalesModel::rowData(const Row &row, int, int role) const
{
    switch (role) {
    case HeadingRole:
        return row.heading;
    case TitleRole:
        return row.heading ? dayHeading(row.day) : row.title;
    case QuantityTextRole:
        return row.quantityText;
    case TotalTextRole:
        return row.totalText;
    case TimeTextRole:
        // Empty for headings and for a sale without a date.
        return !row.heading && row.sale.date ? displayDate(*row.sale.date, u".h:.mn .sh"_s) : QString();
    case StoreNameRole:
        return row.storeName;
    case SaleRole:
        // A heading holds a default Sale, so it answers with an empty value rather than pass that
        // off as a real one.
        return row.heading ? QVariant() : QVariant::fromValue(row.sale);
    default:
        return {};
    }
}
