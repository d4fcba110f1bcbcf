// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/stock/itemservice.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

/// "Add New Item": a name, an optional description and the item's barcodes. A description
/// the user never touched goes as null; the new item's minimum restock is always 0. The
/// codes are checked as the server checks them, and a code the server finds on another
/// item is told under the Barcode field.
class AddItemForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ItemService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)
    Q_PROPERTY(FormField *name READ name CONSTANT)
    Q_PROPERTY(FormField *description READ description CONSTANT)
    /// The codes, apart by commas or blanks.
    Q_PROPERTY(FormField *barcodes READ barcodes CONSTANT)

public:
    explicit AddItemForm(QObject *parent = nullptr);

    ItemService *service() const { return m_service; }
    void setService(ItemService *service);
    FormField *name() { return &m_name; }
    FormField *description() { return &m_description; }
    FormField *barcodes() { return &m_barcodes; }

Q_SIGNALS:
    void serviceChanged();

protected:
    bool checkForm() override { return !m_service.isNull(); }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<ItemService> m_service;
    FormField m_name;
    FormField m_description;
    FormField m_barcodes;
};
