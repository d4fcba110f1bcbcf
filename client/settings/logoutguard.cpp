// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/logoutguard.h"

#include <QCoro/QCoroTask>

LogoutGuard::LogoutGuard(QObject *parent) : QObject(parent)
{
}

void LogoutGuard::setUnsent(UnsentSales *unsent)
{
    if (m_unsent == unsent)
        return;
    m_unsent = unsent;
    Q_EMIT unsentChanged();
}

void LogoutGuard::setSession(SessionController *session)
{
    if (m_session == session)
        return;
    m_session = session;
    Q_EMIT sessionChanged();
}

void LogoutGuard::logout()
{
    if (m_unsent && m_unsent->count() > 0) {
        setAsking(true);
        Q_EMIT confirmationNeeded();
        return;
    }
    leave();
}

void LogoutGuard::answer(bool confirmed)
{
    if (!m_asking)
        return;
    setAsking(false);
    if (confirmed)
        leave();
}

void LogoutGuard::setAsking(bool asking)
{
    if (m_asking == asking)
        return;
    m_asking = asking;
    Q_EMIT askingChanged();
}

void LogoutGuard::leave()
{
    if (!m_session)
        return;
    m_session->logout().then([self = QPointer<LogoutGuard>(this)] {
        if (self)
            Q_EMIT self->loggedOut();
    });
}
