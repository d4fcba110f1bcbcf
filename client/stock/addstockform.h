// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/stock/stockmoveform.h"

/// "Add": a purchase of stock for one item into one store at a unit price. With exactly one
/// store in the organisation the store is set and cannot be changed; a store given when the
/// form opens is preset but can be.
class AddStockForm : public StockMoveForm
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(FormField *store READ store CONSTANT)
    Q_PROPERTY(FormField *price READ price CONSTANT)
    /// Exactly one store: the drop-down shows it and is disabled.
    Q_PROPERTY(bool storeLocked READ storeLocked NOTIFY storeEntriesChanged)

public:
    explicit AddStockForm(QObject *parent = nullptr);

    FormField *store() { return &m_store; }
    FormField *price() { return &m_price; }
    bool storeLocked() const;

    /// Starts afresh for an item and a store; -1 for none.
    Q_INVOKABLE void openFor(qint64 itemId, qint64 storeId);
    void reset() override { openFor(-1, -1); }

protected:
    QCoro::Task<bool> send() override;
    void storesUpdated() override;

private:
    FormField m_store;
    FormField m_price;
};
