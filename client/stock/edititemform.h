// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/model/item.h"
#include "client/stock/itemservice.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// "Edit" of one item: its name, minimum restock, description and barcodes, each starting at
/// the item's value. Every field but the codes is sent: an untouched field sends the item's
/// own value, an emptied "Min Restock" sends null. The codes go only once edited, and then
/// replace the item's own; a code the server finds on another item is told under the field.
class EditItemForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ItemService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)
    Q_PROPERTY(FormField *name READ name CONSTANT)
    Q_PROPERTY(FormField *minRestock READ minRestock CONSTANT)
    Q_PROPERTY(FormField *description READ description CONSTANT)
    Q_PROPERTY(FormField *barcodes READ barcodes CONSTANT)

public:
    explicit EditItemForm(QObject *parent = nullptr);

    ItemService *service() const { return m_service; }
    void setService(ItemService *service);
    FormField *name() { return &m_name; }
    FormField *minRestock() { return &m_minRestock; }
    FormField *description() { return &m_description; }
    FormField *barcodes() { return &m_barcodes; }

    /// The fields of `item`, not yet edited.
    void startEdit(const Item &item);
    /// For QML: `record` is an item as the item lists and the item details hand it out.
    Q_INVOKABLE void startEditRecord(const QVariant &record);
    void reset() override { startEdit(m_item); }

Q_SIGNALS:
    void serviceChanged();

protected:
    bool checkForm() override { return !m_service.isNull() && m_item.id.has_value(); }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<ItemService> m_service;
    Item m_item;
    FormField m_name;
    FormField m_minRestock;
    FormField m_description;
    FormField m_barcodes;
};
