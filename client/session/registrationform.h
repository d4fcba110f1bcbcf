// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AccountService;

/// Registers a new business: the company's name, the head's first and last name and
/// e-mail. `submitted` follows when the server took it; its message shows either way.
class RegistrationForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AccountService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)
    Q_PROPERTY(FormField *companyName READ companyName CONSTANT)
    Q_PROPERTY(FormField *firstName READ firstName CONSTANT)
    Q_PROPERTY(FormField *lastName READ lastName CONSTANT)
    Q_PROPERTY(FormField *email READ email CONSTANT)

public:
    explicit RegistrationForm(QObject *parent = nullptr);

    AccountService *service() const { return m_service; }
    void setService(AccountService *service);

    FormField *companyName() { return &m_companyName; }
    FormField *firstName() { return &m_firstName; }
    FormField *lastName() { return &m_lastName; }
    FormField *email() { return &m_email; }

Q_SIGNALS:
    void serviceChanged();

protected:
    bool checkForm() override { return m_service.get() != nullptr; }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<AccountService> m_service;
    FormField m_companyName;
    FormField m_firstName;
    FormField m_lastName;
    FormField m_email;
};
