// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "client/org/staffcontroller.h"

/// "Change admins's role": the account's current role and the other roles to choose
/// from. Nothing is sent until a role is chosen.
class RoleForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(StaffController *staff READ staff WRITE setStaff NOTIFY staffChanged REQUIRED)
    Q_PROPERTY(FormField *role READ role CONSTANT)
    Q_PROPERTY(QString heading READ heading NOTIFY accountChanged)
    /// The current role in capitals, in the interface language: "MANAGER".
    Q_PROPERTY(QString fromText READ fromText NOTIFY accountChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY accountChanged)

public:
    explicit RoleForm(QObject *parent = nullptr);

    StaffController *staff() const { return m_staff; }
    void setStaff(StaffController *staff);

    FormField *role() { return &m_role; }
    QString heading() const { return m_heading; }
    QString fromText() const;
    QStringList options() const { return m_options; }

    Q_INVOKABLE void start(qint64 adminId);
    /// Words the current role afresh in the interface language of now.
    void retranslate() { Q_EMIT accountChanged(); }

Q_SIGNALS:
    void staffChanged();
    void accountChanged();

protected:
    bool checkForm() override { return m_staff && m_adminId >= 0 && !m_role.text().isEmpty(); }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<StaffController> m_staff;
    qint64 m_adminId = -1;
    QString m_heading;
    std::optional<AdminRole> m_from;
    QStringList m_options;
    FormField m_role;
};
