// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/servicelink.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/unsentsales.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The one way out of a session, whichever button starts it. Logging out erases the cache
/// and the unsent sales with it, so while there are any it asks first; the page shows the
/// question (the unsent sales' `lossText`) and hands the answer back.
class LogoutGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(UnsentSales *unsent READ unsent WRITE setUnsent NOTIFY unsentChanged REQUIRED)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    /// The question is out and not answered yet.
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)

public:
    explicit LogoutGuard(QObject *parent = nullptr);

    UnsentSales *unsent() const { return m_unsent; }
    void setUnsent(UnsentSales *unsent);
    SessionController *session() const { return m_session; }
    void setSession(SessionController *session);
    bool asking() const { return m_asking; }

    /// Logs out at once when nothing would be lost; otherwise asks (`confirmationNeeded`).
    Q_INVOKABLE void logout();
    /// The answer to the question; one given while nothing was asked changes nothing.
    Q_INVOKABLE void answer(bool confirmed);

Q_SIGNALS:
    void unsentChanged();
    void sessionChanged();
    void askingChanged();
    /// Show the question now.
    void confirmationNeeded();
    /// The session is over and the cache empty.
    void loggedOut();

private:
    void setAsking(bool asking);
    void leave();

    ServiceLink<UnsentSales> m_unsent;
    ServiceLink<SessionController> m_session;
    bool m_asking = false;
};
