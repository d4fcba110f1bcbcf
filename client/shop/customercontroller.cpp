// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/customercontroller.h"
#include "client/shop/shoplog.h"

#include "client/net/apiclient.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
// Passes reads and changes of the customer list through one ListResource, which holds the rows and
// decides what a failure leaves behind. The change methods build a request and hand it to write(),
// which fetches the list again once the server accepts, so the rows are not edited here. Lookup by
// id runs on the rows already in memory, and the QML wrappers resolve to a plain bool.
const QString CustomersKey = u"customers"_s;
} // namespace

CustomerController::CustomerController(ApiClient &api, CacheStore &cache, QObject *parent)
    : QObject(parent), m_api(api),
      m_customers(this, api, cache, u"/customers"_s, CustomersKey, lcShopStores, u"customers"_s)
{
}

std::optional<Customer> CustomerController::customerById(qint64 customerId) const
{
    for (const Customer &customer : m_customers.value()) {
        // A row without an id is skipped before the comparison, so it cannot match whatever id is
        // asked for.
        if (customer.id && *customer.id == customerId)
            return customer;
    }
    return std::nullopt;
}

QList<Customer> CustomerController::matching(const QList<Customer> &customers, const QString &text)
{
    QList<Customer> found;
    for (const Customer &customer : customers) {
        // A missing name or number counts as an empty string. An empty `text` is contained in
        // every string and so keeps all customers.
        if (customer.name.value_or(QString()).contains(text, Qt::CaseInsensitive) ||
            customer.phonenumber.value_or(QString()).contains(text, Qt::CaseInsensitive))
            found.append(customer);
    }
    return found;
}

QCoro::Task<QList<Customer>> CustomerController::loadCached()
{
    return m_customers.loadCached();
}

QCoro::Task<std::optional<QList<Customer>>> CustomerController::fetchCustomers(bool silent)
{
    return m_customers.fetch(silent);
}

QJsonObject CustomerController::body(const QString &name, const QString &phonenumber, const QString &note,
                                     const QString &address)
{
    return {{u"name"_s, name}, {u"phonenumber"_s, phonenumber}, {u"note"_s, note}, {u"address"_s, address}};
}

QCoro::Task<bool> CustomerController::addCustomer(QString name, QString phonenumber, QString note, QString address)
{
    // The result tells of the change alone: it stays true when the fetch that follows brings no
    // list.
    return m_customers.write(m_api.post(u"/customers"_s, body(name, phonenumber, note, address)));
}

QCoro::Task<bool> CustomerController::updateCustomer(qint64 customerId, QString name, QString phonenumber, QString note,
                                                     QString address)
{
    return m_customers.write(m_api.patch(u"/customers/%1"_s.arg(customerId), body(name, phonenumber, note, address)));
}

QCoro::Task<bool> CustomerController::deleteCustomer(qint64 customerId)
{
    return m_customers.write(m_api.deleteResource(u"/customers/%1"_s.arg(customerId)));
}

QCoro::QmlTask CustomerController::refreshCustomers(bool silent)
{
    // The lambda captures nothing: its parameters are copied into the coroutine's frame, while
    // captures would go with the temporary lambda before the task resumes.
    return [](CustomerController *self, bool silent) -> QCoro::Task<bool> {
        auto fetched = self->fetchCustomers(silent);
        co_return (co_await fetched).has_value();
    }(this, silent);
}

QCoro::QmlTask CustomerController::removeCustomer(qint64 customerId)
{
    return deleteCustomer(customerId);
}
