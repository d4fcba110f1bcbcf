// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AccountService;

/// The login page's form: the name (e-mail or telephone) and the password, then the
/// sign-in sequence. It lives as long as the page: work that finishes after the page
/// has gone shows no notice and navigates nowhere, because `signedIn` is only emitted
/// while this object (and so the page) still exists.
class LoginForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AccountService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)
    Q_PROPERTY(FormField *loginName READ loginName CONSTANT)
    Q_PROPERTY(FormField *password READ password CONSTANT)

public:
    explicit LoginForm(QObject *parent = nullptr);

    AccountService *service() const { return m_service; }
    void setService(AccountService *service);

    FormField *loginName() { return &m_loginName; }
    FormField *password() { return &m_password; }

Q_SIGNALS:
    void serviceChanged();
    void signedIn();

protected:
    bool checkForm() override { return m_service.get() != nullptr; }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<AccountService> m_service;
    FormField m_loginName;
    FormField m_password;
};
