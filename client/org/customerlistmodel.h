// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/model/customer.h"
#include "client/storage/observablevalue.h"

#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include "client/session/sessioncontroller.h"
#include "client/shop/customercontroller.h"

/// What the "Customers" page shows: nothing until the page's first fetch has answered,
/// then every list the controller receives, or the customers whose name or phone number
/// contains the search text. A head may act on every customer and add new ones; anybody
/// else only on the customers they registered. Calling opens the telephone handler with
/// the customer's number, and only for a number that reads as one.
class CustomerListModel : public ROWS_MODEL(Customer)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CustomerController *customers READ customers WRITE setCustomers NOTIFY inputsChanged)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY inputsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY inputsChanged)

public:
    enum Role {
        CustomerIdRole = Qt::UserRole + 1,
        NameRole,
        PhonenumberRole,
        NoteRole,
        AddressRole,
        CanActRole,
    };
    Q_ENUM(Role)

    explicit CustomerListModel(QObject *parent = nullptr);

    CustomerController *customers() const { return m_customers; }
    SessionController *session() const { return m_session; }
    void setCustomers(CustomerController *customers);
    void setSession(SessionController *session);
    QString search() const { return m_search; }
    void setSearch(const QString &search);

    bool canAdd() const { return m_session && m_session->isHead(); }

    /// The customers whose name or phone number contains `text`, regardless of case, in list order.
    static QList<Customer> matching(const QList<Customer> &customers, const QString &text);
    /// Whether the signed-in member may call, change or delete this customer.
    static bool mayActOn(const std::optional<SessionRecord> &signedIn, const Customer &customer);
    /// "tel:" and the number, percent-encoded; an invalid address unless the number is a phone
    /// number (an optional "+" and 7 to 15 digits once spaces, "-", "(" and ")" are dropped).
    static QUrl telephoneAddress(const QString &phonenumber);

    /// Fetches silently, then shows the controller's list and every later one.
    Q_INVOKABLE void open();
    /// Asks the telephone handler to call the customer on `row`; false when there is nothing to call.
    Q_INVOKABLE bool call(int row) const;
    Q_INVOKABLE QString deleteQuestion(int row) const;
    Q_INVOKABLE QString updateTitle(int row) const;

Q_SIGNALS:
    void inputsChanged();
    void searchChanged();

private:
    QVariant rowData(const Customer &customer, int index, int role) const override;
    QCoro::Task<> opening();
    void show(const QList<Customer> &customers);
    const Customer *at(int row) const;

    ServiceLink<CustomerController> m_customers;
    ServiceLink<SessionController> m_session;
    QString m_search;
    QList<Customer> m_all;
    Subscription m_list;
};
