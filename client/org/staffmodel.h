// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/model/admin.h"
#include "client/storage/observablevalue.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "client/org/staffcontroller.h"
#include "client/session/sessioncontroller.h"

/// One staff account as its row shows it.
struct StaffRow
{
    qint64 adminId = -1;
    QString title;
    QString detail;
    QString worksIn;
    bool canAct = false;
};

/// What the "Admins" page shows: every staff account but the signed-in one, in the
/// server's order, with its lines already written, and whether the signed-in member may
/// act on it. Only a head adds accounts or acts on rows, and a head acts on other heads
/// only when this head created them. Rebuilds whenever the list or the session changes.
class StaffModel : public ROWS_MODEL(StaffRow)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(StaffController *staff READ staff WRITE setStaff NOTIFY inputsChanged)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY inputsChanged)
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

    explicit StaffModel(QObject *parent = nullptr);

    StaffController *staff() const { return m_staff; }
    SessionController *session() const { return m_session; }
    void setStaff(StaffController *staff);
    void setSession(SessionController *session);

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
    /// Words every row afresh in the interface language and date options of now.
    void retranslate() { rebuild(); }

Q_SIGNALS:
    void inputsChanged();

private:
    using Row = StaffRow;

    QVariant rowData(const Row &row, int index, int role) const override;
    void subscribe();
    void rebuild();
    void updateStatus();

    ServiceLink<StaffController> m_staff;
    ServiceLink<SessionController> m_session;
    Subscription m_inputs;
    ListStatus m_status{QStringLiteral("account")};
};
