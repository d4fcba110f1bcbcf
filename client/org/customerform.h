// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QRegularExpression>
#include <QtQml/qqmlregistration.h>

#include "client/shop/customercontroller.h"

/// The customer form, for a new customer or preset with one to update: name, phone
/// number, address and note. The name only has to be non-empty; the phone number must
/// hold "09" and eight more digits. Empty optional fields are sent as empty texts.
class CustomerForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CustomerController *customers READ customers WRITE setCustomers NOTIFY customersChanged REQUIRED)
    Q_PROPERTY(FormField *name READ name CONSTANT)
    Q_PROPERTY(FormField *phonenumber READ phonenumber CONSTANT)
    Q_PROPERTY(FormField *address READ address CONSTANT)
    Q_PROPERTY(FormField *note READ note CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    /// What the phone field lets the user type: digits only, at most ten.
    Q_PROPERTY(QRegularExpression phoneInput READ phoneInput CONSTANT)

public:
    explicit CustomerForm(QObject *parent = nullptr);

    CustomerController *customers() const { return m_customers; }
    void setCustomers(CustomerController *customers);

    FormField *name() { return &m_name; }
    FormField *phonenumber() { return &m_phonenumber; }
    FormField *address() { return &m_address; }
    FormField *note() { return &m_note; }
    bool editing() const { return m_customerId >= 0; }
    static QRegularExpression phoneInput() { return QRegularExpression(QStringLiteral("^[0-9]{0,10}$")); }

    Q_INVOKABLE void startAdd();
    /// The fields of the customer with this id as the list holds it.
    Q_INVOKABLE void startEdit(qint64 customerId);
    void reset() override { startAdd(); }

Q_SIGNALS:
    void customersChanged();
    void editingChanged();

protected:
    bool checkForm() override { return m_customers.get() != nullptr; }
    QCoro::Task<bool> send() override;

private:
    void setCustomerId(qint64 customerId);

    ServiceLink<CustomerController> m_customers;
    qint64 m_customerId = -1;
    FormField m_name;
    FormField m_phonenumber;
    FormField m_address;
    FormField m_note;
};
