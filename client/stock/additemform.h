// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/stock/itemservice.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

/// "Add New Item": a name and an optional description. A description the user never
/// touched goes as null; the new item's minimum restock is always 0.
class AddItemForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ItemService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)
    Q_PROPERTY(FormField *name READ name CONSTANT)
    Q_PROPERTY(FormField *description READ description CONSTANT)

public:
    explicit AddItemForm(QObject *parent = nullptr);

    ItemService *service() const { return m_service; }
    void setService(ItemService *service);
    FormField *name() { return &m_name; }
    FormField *description() { return &m_description; }

Q_SIGNALS:
    void serviceChanged();

protected:
    bool checkForm() override { return !m_service.isNull(); }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<ItemService> m_service;
    FormField m_name;
    FormField m_description;
};
