// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/customerlistmodel.h"

#include <QDesktopServices>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Lists customers, narrows them by a search text and tells which of them the signed-in member may
// act on. open() fetches once and then subscribes; each list that arrives is kept in m_all and
// shown. setSearch() filters m_all and not the visible rows, so a shorter search text brings
// customers back. The row actions look their customer up by its index in what is shown at that
// moment.
CustomerListModel::CustomerListModel(QObject *parent)
    : RowsModel({{CustomerIdRole, "customerId"},
                 {NameRole, "name"},
                 {PhonenumberRole, "phonenumber"},
                 {NoteRole, "note"},
                 {AddressRole, "address"},
                 {CanActRole, "canAct"}},
                parent)
{
    m_customers.onChange([this] { Q_EMIT inputsChanged(); });
    m_session
        .follow(&SessionController::sessionChanged, this,
                [this] {
                    // canAct depends on the session while the customers stay the same, so the same
                    // rows are set again to make views read that role anew.
                    show(rows());
                    Q_EMIT inputsChanged();
                })
        .onChange([this] { Q_EMIT inputsChanged(); });
}

void CustomerListModel::setCustomers(CustomerController *customers)
{
    m_customers.set(customers);
}

void CustomerListModel::setSession(SessionController *session)
{
    m_session.set(session);
}

void CustomerListModel::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    // Clearing the search shows the full list without going through the filter.
    show(search.isEmpty() ? m_all : matching(m_all, search));
    Q_EMIT searchChanged();
}

QList<Customer> CustomerListModel::matching(const QList<Customer> &customers, const QString &text)
{
    return CustomerController::matching(customers, text);
}

bool CustomerListModel::mayActOn(const std::optional<SessionRecord> &signedIn, const Customer &customer)
{
    if (!signedIn)
        return false;
    if (signedIn->admin.role == AdminRole::head)
        return true;
    // Both ids must be present: a customer without a registrar must not match a member without an
    // id. Member 4 may act on a customer registered by 4, not on one registered by 5.
    return signedIn->admin.id && customer.registeredById && *customer.registeredById == *signedIn->admin.id;
}

QUrl CustomerListModel::telephoneAddress(const QString &phonenumber)
{
    static const QRegularExpression separators(u"[\\s()-]"_s);
    static const QRegularExpression phone(u"^\\+?[0-9]{7,15}$"_s);
    // Separators go before the check, so "0912 345-678" becomes 0912345678 and passes with ten
    // digits, while "12345" is too short and gives an invalid address.
    QString number = phonenumber;
    number.remove(separators);
    if (!phone.match(number).hasMatch())
        return {};
    // The plus sign is exempt from the encoding, so an international number keeps its leading "+"
    // instead of "%2B".
    return QUrl::fromEncoded("tel:" + QUrl::toPercentEncoding(number, "+"), QUrl::StrictMode);
}

void CustomerListModel::open()
{
    opening();
}

QCoro::Task<> CustomerListModel::opening()
{
    // The model or the controller can be destroyed while the fetch is awaited. Both guards are
    // therefore checked after it, before any member is touched.
    QPointer<CustomerListModel> self(this);
    QPointer<CustomerController> customers = m_customers.get();
    if (!customers)
        co_return;
    auto fetched = customers->fetchCustomers(true);
    co_await fetched;
    if (!self || !customers)
        co_return;
    // From now on each new list replaces what is shown; the search text is not applied to it.
    m_list = customers->customers().subscribe(this, [this](const QList<Customer> &list) {
        m_all = list;
        show(list);
    });
}

void CustomerListModel::show(const QList<Customer> &customers)
{
    replaceRows(customers);
}

const Customer *CustomerListModel::at(int row) const
{
    // The pointer leads into the model's own rows, so use it at once and do not keep it across a
    // change of the list.
    return row >= 0 && row < count() ? &rowAt(row) : nullptr;
}

bool CustomerListModel::call(int row) const
{
    const Customer *customer = at(row);
    // The right to act is checked here again and does not depend on the view having hidden the
    // action.
    if (!customer || !mayActOn(m_session ? m_session->session().value() : std::nullopt, *customer))
        return false;
    const QUrl address = telephoneAddress(customer->phonenumber.value_or(QString()));
    if (!address.isValid())
        return false;
    // True means the address was handed to the desktop, not that a call took place.
    QDesktopServices::openUrl(address);
    return true;
}

QString CustomerListModel::deleteQuestion(int row) const
{
    const Customer *customer = at(row);
    return customer ? tr("Delete `%1`").arg(customer->name.value_or(QString())) : QString();
}

QString CustomerListModel::updateTitle(int row) const
{
    const Customer *customer = at(row);
    return customer ? tr("Update Customer '%1'").arg(customer->name.value_or(QString())) : QString();
}

QVariant CustomerListModel::rowData(const Customer &customer, int, int role) const
{
    switch (role) {
    case CustomerIdRole:
        return customer.id.value_or(-1);
    case NameRole:
        return customer.name.value_or(QString());
    case PhonenumberRole:
        return customer.phonenumber.value_or(QString());
    case NoteRole:
        return customer.note.value_or(QString());
    case AddressRole:
        return customer.address.value_or(QString());
    case CanActRole:
        // Worked out at each read from the current session and not stored with the customer.
        return mayActOn(m_session ? m_session->session().value() : std::nullopt, customer);
    default:
        return {};
    }
}
