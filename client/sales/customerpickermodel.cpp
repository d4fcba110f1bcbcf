// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/customerpickermodel.h"

#include "client/kit/followtexts.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// Keeps the full customer list in m_all and derives the visible rows from it. opening() loads the
// cache, subscribes to the controller's list and then starts a fetch, whose result comes back
// through that subscription. Each new list and each new search text ends in show(), which filters
// again and emits shownChanged; typing therefore sends no request. A change of language emits the
// same signal, so emptyText is read again.
CustomerPickerModel::CustomerPickerModel(QObject *parent)
    : RowsModel({{CustomerIdRole, "customerId"}, {NameRole, "name"}, {PhonenumberRole, "phonenumber"}}, parent)
{
    m_customers.onChange([this] { Q_EMIT customersChanged(); });
    followTexts(this, &CustomerPickerModel::shownChanged);
}

void CustomerPickerModel::setCustomers(CustomerController *customers)
{
    m_customers.set(customers);
}

void CustomerPickerModel::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    // Rows are filtered before searchChanged goes out, so its listeners already find the matching
    // ones.
    show();
    Q_EMIT searchChanged();
}

QString CustomerPickerModel::emptyText() const
{
    if (count() > 0)
        return QString();
    // No rows while m_all has customers means that the search hid them all.
    if (!m_all.isEmpty())
        return tr("No customer matches '%1'").arg(m_search);
    return tr("No customers yet: add them on the Customers page.");
}

void CustomerPickerModel::open()
{
    opening();
}

QCoro::Task<> CustomerPickerModel::opening()
{
    QPointer<CustomerPickerModel> self(this);
    QPointer<CustomerController> customers = m_customers.get();
    if (!customers)
        co_return;
    auto cached = customers->loadCached();
    co_await cached;
    // Either object may have been destroyed during the wait, so both are tested.
    if (!self || !customers)
        co_return;
    m_list = customers->customers().subscribe(this, [this](const QList<Customer> &list) {
        m_all = list;
        show();
    });
    // Not awaited: the subscription above must already stand to bring the result to show().
    customers->fetchCustomers(true);
}

bool CustomerPickerModel::pick(int row)
{
    if (row < 0 || row >= count())
        return false;
    const Customer &customer = rowAt(row);
    // A customer without an id is reported as -1, the same value the row's role gives.
    Q_EMIT picked(int(customer.id.value_or(-1)), customer.name.value_or(QString()),
                  customer.phonenumber.value_or(QString()));
    return true;
}

void CustomerPickerModel::show()
{
    replaceRows(m_search.isEmpty() ? m_all : CustomerController::matching(m_all, m_search));
    Q_EMIT shownChanged();
}

QVariant CustomerPickerModel::rowData(const Customer &customer, int, int role) const
{
    switch (role) {
    case CustomerIdRole:
        return customer.id.value_or(-1);
    case NameRole:
        return customer.name.value_or(QString());
    case PhonenumberRole:
        return customer.phonenumber.value_or(QString());
    default:
        return {};
    }
}
