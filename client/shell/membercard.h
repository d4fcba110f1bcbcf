// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/servicelink.h"
#include "client/storage/observablevalue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/session/sessioncontroller.h"

/// The signed-in member as the drawer header and the side menu show them: company,
/// role, how to reach them (e-mail, else phone number, else id), name and the stores
/// they work in. Rebuilt whenever the session changes; empty texts when signed out. The role
/// and "Works in" are translated where read, and change with the interface language.
class MemberCard : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(QString roleLabel READ roleLabel NOTIFY changed)
    Q_PROPERTY(QString contactLine READ contactLine NOTIFY changed)
    Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
    Q_PROPERTY(QString worksIn READ worksIn NOTIFY changed)

public:
    explicit MemberCard(QObject *parent = nullptr);

    SessionController *session() const { return m_session; }
    void setSession(SessionController *session);

    /// The organisation's name followed by a space.
    QString companyName() const { return m_companyName; }
    QString roleLabel() const;
    /// The role label, " • " and the e-mail (else the phone number, else the id).
    QString contactLine() const;
    QString fullName() const { return m_fullName; }
    /// "Works in • " and the store names, or empty when the member has no stores.
    QString worksIn() const;

Q_SIGNALS:
    void sessionChanged();
    void changed();

private:
    void rebuild(const std::optional<SessionRecord> &session);

    ServiceLink<SessionController> m_session;
    Subscription m_subscription;
    QString m_companyName;
    // In English, as the session has them.
    QString m_role;
    QString m_reach;
    bool m_signedIn = false;
    QString m_fullName;
    QStringList m_stores;
};
