// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/loginform.h"

#include "session/accountservice.h"

void LoginForm::setService(AccountService *service)
{
    if (m_service == service)
        return;
    m_service = service;
    Q_EMIT serviceChanged();
}

QCoro::QmlTask LoginForm::signIn(const QString &loginName, const QString &password)
{
    return [](QPointer<LoginForm> self, QPointer<AccountService> service, QString loginName,
              QString password) -> QCoro::Task<> {
        if (!service)
            co_return;
        auto run = service->signIn(loginName, password, [self] { return !self.isNull(); });
        const bool goOn = co_await run;
        if (goOn && self)
            Q_EMIT self->signedIn();
    }(this, m_service, loginName, password);
}

QCoro::QmlTask LoginForm::registerBusiness(const QString &companyName, const QString &firstName,
                                           const QString &lastName, const QString &email)
{
    return [](QPointer<AccountService> service, QString companyName, QString firstName, QString lastName,
              QString email) -> QCoro::Task<bool> {
        if (!service)
            co_return false;
        auto sent = service->registerBusiness(companyName, firstName, lastName, email);
        co_return co_await sent;
    }(m_service, companyName, firstName, lastName, email);
}
