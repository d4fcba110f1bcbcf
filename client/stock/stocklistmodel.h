// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/stock/stocksnapshot.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

/// Stock cards: some rows of a snapshot, in a given order, narrowed by a prefix search on
/// the item name (case ignored, order kept). Each card shows "Stock" and its quantity, or,
/// once switched where switching is allowed (the head), "Purchased" and its unit price; a
/// new snapshot clears the search and every switch, as the page's list is built afresh.
class StockListModel : public ROWS_MODEL(int)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the stock page's view-model.")

    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool canSwitchFigure READ canSwitchFigure NOTIFY canSwitchFigureChanged)

public:
    enum Role {
        ItemNameRole = Qt::UserRole + 1,
        FigureTextRole,
        StoreNameRole,
        IsShortRole,
        UpdatedTodayRole,
        ItemIdRole,
        StoreIdRole,
        QuantityInputRole, ///< the quantity as a number field starts with
        PriceInputRole,
    };

    explicit StockListModel(QObject *parent = nullptr);

    /// Shows the rows of `snapshot` at `order`, with no search and no card switched.
    void setRows(std::shared_ptr<const StockSnapshot> snapshot, QList<int> order);
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    bool canSwitchFigure() const { return m_canSwitchFigure; }
    void setCanSwitchFigure(bool can);

    /// Switches one card between its stock and its purchase price, where that is allowed.
    Q_INVOKABLE void switchFigure(int row);
    /// The entry on screen at `row`, or null.
    const StockEntry *entryAt(int row) const;

Q_SIGNALS:
    void searchChanged();
    void canSwitchFigureChanged();

private:
    /// A row is the index of its entry in the snapshot.
    QVariant rowData(const int &entryIndex, int index, int role) const override;
    QList<int> matching(const QString &search) const;

    std::shared_ptr<const StockSnapshot> m_snapshot;
    QList<int> m_order;
    QSet<int> m_switched; ///< entries showing their purchase price
    QString m_search;
    bool m_canSwitchFigure = false;
};
