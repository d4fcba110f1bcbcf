// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroQmlTask>

#include "session/accountservice.h"

/// The login page's actions. It lives as long as the page: work that finishes after the
/// page has gone shows no notice and navigates nowhere, because `signedIn` is only
/// emitted while this object (and so the page) still exists.
class LoginForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AccountService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)

public:
    using QObject::QObject;

    AccountService *service() const { return m_service; }
    void setService(AccountService *service);

    /// Runs the sign-in sequence; emits `signedIn` when the page should move on.
    Q_INVOKABLE QCoro::QmlTask signIn(const QString &loginName, const QString &password);
    /// Sends the registration; resolves to whether the server took it.
    Q_INVOKABLE QCoro::QmlTask registerBusiness(const QString &companyName, const QString &firstName,
                                                const QString &lastName, const QString &email);

Q_SIGNALS:
    void serviceChanged();
    void signedIn();

private:
    QPointer<AccountService> m_service;
};
