// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/customer.h"
#include "client/net/apiresult.h"
#include "client/shop/listresource.h"

#include <QList>
#include <QObject>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;
class CacheStore;

/// The organisation's address book of customers and its changes. The last list is
/// written to the cache under "customers"; the Customers page never reads it back and always
/// shows what the server answered in this run, while the sale form's customer picker opens
/// with it, so a sale on credit can be made without a connection. UI thread only.
class CustomerController : public QObject
{
    Q_OBJECT

public:
    CustomerController(ApiClient &api, CacheStore &cache, QObject *parent = nullptr);

    ObservableValue<QList<Customer>> &customers() { return m_customers.rows(); }
    std::optional<Customer> customerById(qint64 customerId) const;
    /// The customers whose name or phone number contains `text`, regardless of case, in list order.
    static QList<Customer> matching(const QList<Customer> &customers, const QString &text);

    /// The cached list as the customers, and the customers it leaves.
    QCoro::Task<QList<Customer>> loadCached();

    /// The server's list, or nothing when the answer carried none.
    QCoro::Task<std::optional<QList<Customer>>> fetchCustomers(bool silent = false);
    QCoro::Task<bool> addCustomer(QString name, QString phonenumber, QString note, QString address);
    QCoro::Task<bool> updateCustomer(qint64 customerId, QString name, QString phonenumber, QString note,
                                     QString address);
    QCoro::Task<bool> deleteCustomer(qint64 customerId);

    /// For QML: resolves to whether a list came back.
    Q_INVOKABLE QCoro::QmlTask refreshCustomers(bool silent);
    /// For QML: resolves to whether the customer was deleted.
    Q_INVOKABLE QCoro::QmlTask removeCustomer(qint64 customerId);

private:
    static QJsonObject body(const QString &name, const QString &phonenumber, const QString &note,
                            const QString &address);

    ApiClient &m_api;
    ListResource<Customer> m_customers;
};
