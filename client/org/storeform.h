// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class StoreController;

/// "Add New Shop" and "Edit": the store's name, type and address. The type must be chosen
/// (a store made without one would silently become a shop). Adding sends every field (an
/// empty address as null); editing sends only the fields the user changed, a cleared
/// address as null, so what was not touched keeps its value.
class StoreForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY storesChanged REQUIRED)
    Q_PROPERTY(FormField *name READ name CONSTANT)
    Q_PROPERTY(FormField *type READ type CONSTANT)
    Q_PROPERTY(FormField *address READ address CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(QStringList typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(QString typeRequiredText READ typeRequiredText CONSTANT)

public:
    explicit StoreForm(QObject *parent = nullptr);

    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);

    FormField *name() { return &m_name; }
    FormField *type() { return &m_type; }
    FormField *address() { return &m_address; }
    bool editing() const { return m_storeId >= 0; }
    static QStringList typeOptions();
    /// The error of a type left unchosen.
    static QString typeRequiredText();

    /// Empty fields for a new store.
    Q_INVOKABLE void startAdd();
    /// The fields of the store with this id as the list holds it; a store no longer
    /// in the list starts empty.
    Q_INVOKABLE void startEdit(qint64 storeId);
    void reset() override { startAdd(); }

Q_SIGNALS:
    void storesChanged();
    void editingChanged();

protected:
    bool checkForm() override { return m_stores.get() != nullptr; }
    QCoro::Task<bool> send() override;

private:
    void setStoreId(qint64 storeId);

    ServiceLink<StoreController> m_stores;
    qint64 m_storeId = -1;
    FormField m_name;
    FormField m_type;
    FormField m_address;
};
