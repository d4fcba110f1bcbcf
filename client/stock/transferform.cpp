// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/transferform.h"

#include "client/kit/numberfield.h"
#include "client/shop/inventoryservice.h"

// Both stores start with an empty validator list, so these two fields add no check of their own.
TransferForm::TransferForm(QObject *parent)
    : StockMoveForm(parent), m_source(QList<FieldValidator>{}, this), m_destination(QList<FieldValidator>{}, this)
{
    addField(m_source);
    addField(m_destination);
    addField(m_quantity);
    addField(m_note);
}

QCoro::Task<bool> TransferForm::send()
{
    QPointer<InventoryService> inventory = m_inventory.get();
    // The arguments are read from the fields before the first co_await, so edits made while the
    // transfer is under way do not alter it.
    auto moved = inventory->transferStock(storeIdOf(m_source), storeIdOf(m_destination), itemId(),
                                          NumberField::parse(m_quantity.text()), noteValue());
    co_return co_await moved;
}
