// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/sale.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

/// The "Sales" tab of the item details: the item's sales grouped by their day, each day a
/// heading row followed by its sales. A sale row carries the sale itself, for the sale cards
/// the client hands the details, and the texts of a plain read-only row where it hands none.
class ItemSalesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the item details.")

    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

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

    using QAbstractListModel::QAbstractListModel;

    void setSales(const QList<Sale> &sales);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row
    {
        bool heading = false;
        QString title;
        QString quantityText;
        QString totalText;
        QString timeText;
        Sale sale;
        QString storeName;
    };

    QList<Row> m_rows;
};
