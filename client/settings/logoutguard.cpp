// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/logoutguard.h"

#include <QCoro/QCoroTask>

// Holds a logout back while sales are unsent. logout() either opens the question or goes straight
// to leave(), and answer() gets there only while m_asking is set.
LogoutGuard::LogoutGuard(QObject *parent) : QObject(parent)
{
    m_unsent.onChange([this] { Q_EMIT unsentChanged(); });
    m_session.onChange([this] { Q_EMIT sessionChanged(); });
}

void LogoutGuard::setUnsent(UnsentSales *unsent)
{
    m_unsent.set(unsent);
}

void LogoutGuard::setSession(SessionController *session)
{
    m_session.set(session);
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
    // Closed before leaving, so a second answer finds no open question and cannot start another
    // logout.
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
    // The logout finishes later, perhaps after this guard is destroyed, hence the QPointer.
    m_session->logout().then([self = QPointer<LogoutGuard>(this)] {
        if (self)
            Q_EMIT self->loggedOut();
    });
}
