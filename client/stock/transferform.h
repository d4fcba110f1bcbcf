// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/stock/stockmoveform.h"

/// "Transfer": moves a quantity of one item from one store to another. The two stores are
/// not compared here; the server refuses a transfer within one store with its own message.
class TransferForm : public StockMoveForm
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(FormField *source READ source CONSTANT)
    Q_PROPERTY(FormField *destination READ destination CONSTANT)

public:
    explicit TransferForm(QObject *parent = nullptr);

    FormField *source() { return &m_source; }
    FormField *destination() { return &m_destination; }

    /// Starts afresh, with the item preselected unless the id is negative.
    Q_INVOKABLE void openFor(qint64 itemId) { start(itemId); }
    void reset() override { start(-1); }

protected:
    QCoro::Task<bool> send() override;

private:
    FormField m_source;
    FormField m_destination;
};
