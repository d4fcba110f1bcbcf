// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/customer.h"
#include "client/storage/observablevalue.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include "client/org/customercontroller.h"
#include "client/session/sessioncontroller.h"

/// What the "Customers" page shows: nothing until the page's first fetch has answered,
/// then every list the controller receives, or the customers whose name or phone number
/// contains the search text. A head may act on every customer and add new ones; anybody
/// else only on the customers they registered. Calling opens the telephone handler with
/// the customer's number, and only for a number that reads as one.
class CustomerListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CustomerController *customers READ customers WRITE setCustomers NOTIFY inputsChanged)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY inputsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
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

    using QAbstractListModel::QAbstractListModel;

    CustomerController *customers() const { return m_customers; }
    SessionController *session() const { return m_session; }
    void setCustomers(CustomerController *customers);
    void setSession(SessionController *session);
    QString search() const { return m_search; }
    void setSearch(const QString &search);

    int count() const { return static_cast<int>(m_shown.size()); }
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

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void inputsChanged();
    void searchChanged();
    void countChanged();

private:
    QCoro::Task<> opening();
    void show(const QList<Customer> &customers);
    const Customer *at(int row) const;

    QPointer<CustomerController> m_customers;
    QPointer<SessionController> m_session;
    QString m_search;
    QList<Customer> m_all;
    QList<Customer> m_shown;
    Subscription m_list;
    QMetaObject::Connection m_sessionConnection;
};
