// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/model/admin.h"
#include "client/storage/observablevalue.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "client/org/staffcontroller.h"
#include "client/session/sessioncontroller.h"

/// What the "Admins" page shows: every staff account but the signed-in one, in the
/// server's order, with its lines already written, and whether the signed-in member may
/// act on it. Only a head adds accounts or acts on rows, and a head acts on other heads
/// only when this head created them. Rebuilds whenever the list or the session changes.
class StaffModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(StaffController *staff READ staff WRITE setStaff NOTIFY inputsChanged)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY inputsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// Only a head sees the add button.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY inputsChanged)
    /// What the page says when it lists nobody.
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

public:
    enum Role {
        AdminIdRole = Qt::UserRole + 1,
        TitleRole,
        DetailRole,
        WorksInRole,
        CanActRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    StaffController *staff() const { return m_staff; }
    SessionController *session() const { return m_session; }
    void setStaff(StaffController *staff);
    void setSession(SessionController *session);

    int count() const { return static_cast<int>(m_rows.size()); }
    bool canAdd() const { return m_session && m_session->isHead(); }
    ListStatus *status() { return &m_status; }

    /// Whether `member` may change or delete `account`.
    static bool mayActOn(const Admin &member, const Admin &account);
    /// "First Last".
    static QString fullName(const Admin &admin);
    /// The role, " • ", the e-mail (else the phone number), " • ", the creation date.
    static QString detailLine(const Admin &admin);
    /// "Works in • " and the names of its stores, or empty when it works in none.
    static QString worksInLine(const Admin &admin);

    /// The title of the delete confirmation of the account on `row`.
    Q_INVOKABLE QString deleteQuestion(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void inputsChanged();
    void countChanged();

private:
    struct Row
    {
        qint64 adminId = -1;
        QString title;
        QString detail;
        QString worksIn;
        bool canAct = false;
    };

    void subscribe();
    void rebuild();
    void updateStatus();

    QPointer<StaffController> m_staff;
    QPointer<SessionController> m_session;
    QList<Row> m_rows;
    Subscription m_inputs;
    QMetaObject::Connection m_sessionConnection;
    ListStatus m_status{QStringLiteral("account")};
};
