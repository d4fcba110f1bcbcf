// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/model/customer.h"
#include "client/shop/customercontroller.h"
#include "client/storage/observablevalue.h"

#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

/// The customers the sale form offers for a sale on credit: the organisation's customers whose
/// name or phone number contains the search text. It opens with the cached list, so a customer
/// can be chosen without a connection, and follows the list the server sends.
class CustomerPickerModel : public ROWS_MODEL(Customer)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CustomerController *customers READ customers WRITE setCustomers NOTIFY customersChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    /// "No customer matches 'x'", "No customers yet: add them on the Customers page.", or empty.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY shownChanged)

public:
    enum Role { CustomerIdRole = Qt::UserRole + 1, NameRole, PhonenumberRole };
    Q_ENUM(Role)

    explicit CustomerPickerModel(QObject *parent = nullptr);

    CustomerController *customers() const { return m_customers; }
    void setCustomers(CustomerController *customers);
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    QString emptyText() const;

    /// Shows the cached customers, then asks the server quietly.
    Q_INVOKABLE void open();
    /// Takes the customer shown at `row` (`picked`); false past the rows.
    Q_INVOKABLE bool pick(int row);

Q_SIGNALS:
    void customersChanged();
    void searchChanged();
    void shownChanged();
    void picked(int customerId, const QString &name, const QString &phonenumber);

private:
    QVariant rowData(const Customer &customer, int index, int role) const override;
    QCoro::Task<> opening();
    void show();

    ServiceLink<CustomerController> m_customers;
    QString m_search;
    QList<Customer> m_all;
    Subscription m_list;
};
