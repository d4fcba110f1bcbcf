// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/addstockform.h"

#include "client/kit/followtexts.h"
#include "client/kit/numberfield.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"

using namespace Qt::StringLiterals;

// Gathers store, quantity, unit price and note for a purchase and passes them to the inventory
// service. The store field is preset in two places, when the form opens and when the store list
// changes, because the list may arrive after the form was opened. The quantity and note fields
// come from the base form, but are registered here so that the fields are added in one sequence.
AddStockForm::AddStockForm(QObject *parent)
    : StockMoveForm(parent), m_store(QList<FieldValidator>{}, this),
      m_price(
          [](const QString &text) {
              return firstError({FieldValidator::required(tr("Unit Price Required!")), FieldValidator::number()}, text);
          },
          this)
{
    recheckShownErrors(this, {&m_price});
    addField(m_store);
    addField(m_quantity);
    addField(m_price);
    addField(m_note);
}

bool AddStockForm::storeLocked() const
{
    return m_stores && m_stores->hasSingleStore();
}

// Replaces the chosen store only when there is a single one that has an id; otherwise the present
// choice stays.
void AddStockForm::storesUpdated()
{
    const auto single = m_stores ? m_stores->singleStore() : std::nullopt;
    if (single && single->id)
        m_store.reset(QString::number(*single->id));
}

void AddStockForm::openFor(qint64 itemId, qint64 storeId)
{
    start(itemId);
    // A single store outranks the caller's: if store 7 is the only one, openFor(3, 9) presets 7.
    // With several stores it presets 9, and a storeId of -1 leaves the field as start() left it.
    const auto single = m_stores ? m_stores->singleStore() : std::nullopt;
    if (single && single->id)
        m_store.reset(QString::number(*single->id));
    else if (storeId >= 0)
        m_store.reset(QString::number(storeId));
}

QCoro::Task<bool> AddStockForm::send()
{
    QPointer<InventoryService> inventory = m_inventory.get();
    auto added = inventory->addStock(storeIdOf(m_store), itemId(), NumberField::parse(m_quantity.text()),
                                     NumberField::parse(m_price.text()), noteValue());
    co_return co_await added;
}
