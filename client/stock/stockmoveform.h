// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/model/item.h"
#include "client/model/number.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemservice.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// What the add-stock and transfer forms share: the item picked from the cached catalogue
/// (or given when the form opens), the stores to choose from, the quantity with its two
/// checks, and the note. Neither form checks that an item or a store was chosen: the
/// server answers that with its own message.
class StockMoveForm : public Form
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of AddStockForm and TransferForm.")

    Q_PROPERTY(InventoryService *inventory READ inventory WRITE setInventory NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(ItemService *items READ items WRITE setItems NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(FormField *quantity READ quantity CONSTANT)
    Q_PROPERTY(FormField *note READ note CONSTANT)
    /// The catalogue's names, for the picker.
    Q_PROPERTY(QStringList itemNames READ itemNames NOTIFY catalogueChanged)
    /// The picked item's name; empty while none is picked or its name is not known yet.
    Q_PROPERTY(QString itemName READ itemName NOTIFY itemChanged)
    /// The stores as { value, text } entries for a drop-down, in the list's order.
    Q_PROPERTY(QVariantList storeEntries READ storeEntries NOTIFY storeEntriesChanged)

public:
    explicit StockMoveForm(QObject *parent = nullptr);

    InventoryService *inventory() const { return m_inventory; }
    void setInventory(InventoryService *inventory);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);
    ItemService *items() const { return m_items; }
    void setItems(ItemService *items);

    FormField *quantity() { return &m_quantity; }
    FormField *note() { return &m_note; }
    QStringList itemNames() const;
    QString itemName() const;
    QVariantList storeEntries() const;
    std::optional<qint64> itemId() const { return m_itemId; }

    /// Picks the first catalogue item of that name.
    Q_INVOKABLE void pickItem(const QString &name);

Q_SIGNALS:
    void servicesChanged();
    void catalogueChanged();
    void itemChanged();
    void storeEntriesChanged();

protected:
    /// Empties the fields, takes `itemId` as picked (a negative id for none) and reads the
    /// catalogue afresh.
    void start(qint64 itemId);
    bool checkForm() override { return m_inventory && m_stores; }
    /// The store id a drop-down field holds, if any.
    static std::optional<qint64> storeIdOf(const FormField &field);
    std::optional<QString> noteValue() const;
    virtual void storesUpdated() {}

    ServiceLink<InventoryService> m_inventory;
    ServiceLink<StoreController> m_stores;
    ServiceLink<ItemService> m_items;
    FormField m_quantity;
    FormField m_note;

private:
    void setItemId(std::optional<qint64> itemId);

    std::optional<qint64> m_itemId;
    QList<Item> m_catalogue;
    int m_catalogueRead = 0; ///< counts the reads, so an older one that ends last is dropped
};
