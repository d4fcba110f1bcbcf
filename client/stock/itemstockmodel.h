// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/model/inventory.h"

#include <QDate>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// The "Inventory" tab of the item details: the item's stock in each store, the most
/// recently updated first, with the quantity and unit price already written out. A row
/// updated on the computer's today is marked.
class ItemStockModel : public ROWS_MODEL(Inventory)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the item details.")

public:
    enum Role {
        StoreNameRole = Qt::UserRole + 1,
        QuantityTextRole,
        PriceTextRole,
        UpdatedTodayRole,
    };
    Q_ENUM(Role)

    using Today = std::function<QDate()>;

    explicit ItemStockModel(QObject *parent = nullptr, Today today = &QDate::currentDate);

    void setRows(QList<Inventory> rows);

private:
    QVariant rowData(const Inventory &row, int index, int role) const override;

    Today m_today;
};
