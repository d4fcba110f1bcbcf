// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/changestockform.h"

#include "client/kit/numberfield.h"
#include "client/shop/inventoryservice.h"

// Corrects the quantity and price of one stock row. openFor() stores the row's ids and fills the
// fields, and send() later combines those ids with whatever the fields then hold. The fields have
// no validators, since an emptied one is a legitimate answer.
ChangeStockForm::ChangeStockForm(QObject *parent)
    : Form(parent), m_quantity(QList<FieldValidator>{}, this), m_price(QList<FieldValidator>{}, this),
      m_note(QList<FieldValidator>{}, this)
{
    m_inventory.onChange([this] { Q_EMIT inventoryChanged(); });
    addField(m_quantity);
    addField(m_price);
    addField(m_note);
}

void ChangeStockForm::setInventory(InventoryService *inventory)
{
    m_inventory.set(inventory);
}

// Negative ids turn into nullopt here, so send() can pass them on as they are: openFor(-1, 5, ...)
// leads to a change with no store and item 5.
void ChangeStockForm::openFor(qint64 storeId, qint64 itemId, const QString &itemName, const QString &quantity,
                              const QString &price)
{
    m_storeId = storeId < 0 ? std::nullopt : std::optional(storeId);
    m_itemId = itemId < 0 ? std::nullopt : std::optional(itemId);
    m_itemName = itemName;
    Q_EMIT rowChanged();
    m_quantity.reset(quantity);
    m_price.reset(price);
    m_note.reset();
}

// A note of blanks alone is sent as none, but any other note goes untrimmed: " broken " keeps its
// outer blanks.
QCoro::Task<bool> ChangeStockForm::send()
{
    QPointer<InventoryService> inventory = m_inventory.get();
    const QString note = m_note.text();
    auto changed = inventory->changeStock(m_storeId, m_itemId, NumberField::parse(m_quantity.text()),
                                          NumberField::parse(m_price.text()),
                                          note.trimmed().isEmpty() ? std::nullopt : std::optional(note));
    co_return co_await changed;
}
