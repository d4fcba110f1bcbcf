// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/model/sale.h"

#include <QDate>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// One row of the item's sales: a day's heading, or a sale with its texts written. The
/// day and the time are written when read, in the language of the moment.
struct ItemSalesRow
{
    bool heading = false;
    std::optional<QDate> day;
    QString title;
    QString quantityText;
    QString totalText;
    Sale sale;
    QString storeName;
};

/// The "Sales" tab of the item details: the item's sales grouped by their day, each day a
/// heading row followed by its sales. A sale row carries the sale itself, for the sale cards
/// the client hands the details, and the texts of a plain read-only row where it hands none.
class ItemSalesModel : public ROWS_MODEL(ItemSalesRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the item details.")

public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        /// The day of a heading row; the item's name on a sale row.
        TitleRole,
        /// "2 × 110" on a sale row.
        QuantityTextRole,
        TotalTextRole,
        TimeTextRole,
        StoreNameRole,
        /// The Sale record of a sale row.
        SaleRole,
    };
    Q_ENUM(Role)

    explicit ItemSalesModel(QObject *parent = nullptr);

    void setSales(const QList<Sale> &sales);

private:
    using Row = ItemSalesRow;

    QVariant rowData(const Row &row, int index, int role) const override;
};
