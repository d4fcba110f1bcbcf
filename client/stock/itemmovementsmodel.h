// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/inventorymovement.h"

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>

/// The "Movements" tab of the item details: the item's stock movements grouped by the day
/// they were made, each day a heading row followed by its movements as read-only rows with
/// their texts and the colour of their kind already decided.
class ItemMovementsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the item details.")

    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        /// The day of a heading row; the kind ("ADD", "TRANSFER", "CHANGE") on a movement row.
        TitleRole,
        /// The quantity at its unit price, and where the stock went.
        DetailTextRole,
        TimeTextRole,
        NoteRole,
        KindColourRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    void setMovements(const QList<InventoryMovement> &movements);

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
        QString detailText;
        QString timeText;
        QString note;
        QColor colour;
    };

    QList<Row> m_rows;
};
