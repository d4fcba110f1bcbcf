// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "client/org/staffcontroller.h"
#include "client/shop/storecontroller.h"

/// "Add new admin": names, e-mail, role and one store. No password is sent; the server
/// makes one and mails it. With a single store the store is preset and cannot be changed.
class AdminForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(StaffController *staff READ staff WRITE setStaff NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(FormField *firstName READ firstName CONSTANT)
    Q_PROPERTY(FormField *lastName READ lastName CONSTANT)
    Q_PROPERTY(FormField *email READ email CONSTANT)
    Q_PROPERTY(FormField *role READ role CONSTANT)
    Q_PROPERTY(FormField *store READ store CONSTANT)
    Q_PROPERTY(QStringList roleOptions READ roleOptions CONSTANT)
    Q_PROPERTY(QVariantList storeEntries READ storeEntries NOTIFY inputsChanged)
    Q_PROPERTY(bool storeLocked READ storeLocked NOTIFY inputsChanged)

public:
    explicit AdminForm(QObject *parent = nullptr);

    StaffController *staff() const { return m_staff; }
    void setStaff(StaffController *staff);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);

    FormField *firstName() { return &m_firstName; }
    FormField *lastName() { return &m_lastName; }
    FormField *email() { return &m_email; }
    FormField *role() { return &m_role; }
    FormField *store() { return &m_store; }
    static QStringList roleOptions();
    QVariantList storeEntries() const;
    bool storeLocked() const { return m_stores && m_stores->hasSingleStore(); }

    /// Empty fields, the store preset when there is only one.
    void reset() override;

Q_SIGNALS:
    void inputsChanged();

protected:
    bool checkForm() override { return m_staff && m_stores; }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<StaffController> m_staff;
    ServiceLink<StoreController> m_stores;
    FormField m_firstName;
    FormField m_lastName;
    FormField m_email;
    FormField m_role;
    FormField m_store;
};
