// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/shop/inventoryservice.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// "CHANGE": corrects one stock row's quantity and unit price. Both start at the row's
/// values; an emptied field is sent as null, which the server reads as "keep it".
class ChangeStockForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(InventoryService *inventory READ inventory WRITE setInventory NOTIFY inventoryChanged REQUIRED)
    Q_PROPERTY(FormField *quantity READ quantity CONSTANT)
    Q_PROPERTY(FormField *price READ price CONSTANT)
    Q_PROPERTY(FormField *note READ note CONSTANT)
    Q_PROPERTY(QString itemName READ itemName NOTIFY rowChanged)

public:
    explicit ChangeStockForm(QObject *parent = nullptr);

    InventoryService *inventory() const { return m_inventory; }
    void setInventory(InventoryService *inventory);
    FormField *quantity() { return &m_quantity; }
    FormField *price() { return &m_price; }
    FormField *note() { return &m_note; }
    QString itemName() const { return m_itemName; }

    /// Starts afresh for one row: its store and item (-1 when the row has none), the item's
    /// name and the row's quantity and price as the number fields show them.
    Q_INVOKABLE void openFor(qint64 storeId, qint64 itemId, const QString &itemName, const QString &quantity,
                             const QString &price);

Q_SIGNALS:
    void inventoryChanged();
    void rowChanged();

protected:
    bool checkForm() override { return !m_inventory.isNull(); }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<InventoryService> m_inventory;
    std::optional<qint64> m_storeId;
    std::optional<qint64> m_itemId;
    QString m_itemName;
    FormField m_quantity;
    FormField m_price;
    FormField m_note;
};
