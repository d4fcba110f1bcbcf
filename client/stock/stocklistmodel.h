// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/stock/stocksnapshot.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

/// Stock cards: some rows of a snapshot, in a given order, narrowed by a prefix search on
/// the item name (case ignored, order kept). Each card shows "Stock" and its quantity, or,
/// once switched where switching is allowed (the head), "Purchased" and its unit price; a
/// new snapshot clears the search and every switch, as the page's list is built afresh.
class StockListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the stock page's view-model.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)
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

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Shows the rows of `snapshot` at `order`, with no search and no card switched.
    void setRows(std::shared_ptr<const StockSnapshot> snapshot, QList<int> order);
    int count() const { return static_cast<int>(m_shown.size()); }
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    bool canSwitchFigure() const { return m_canSwitchFigure; }
    void setCanSwitchFigure(bool can);

    /// Switches one card between its stock and its purchase price, where that is allowed.
    Q_INVOKABLE void switchFigure(int row);
    /// The entry on screen at `row`, or null.
    const StockEntry *entryAt(int row) const;

Q_SIGNALS:
    void countChanged();
    void searchChanged();
    void canSwitchFigureChanged();

private:
    QList<int> matching(const QString &search) const;

    std::shared_ptr<const StockSnapshot> m_snapshot;
    QList<int> m_order;
    QList<int> m_shown;
    QSet<int> m_switched; ///< entries showing their purchase price
    QString m_search;
    bool m_canSwitchFigure = false;
};
