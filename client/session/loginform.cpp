// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/loginform.h"

#include "client/session/accountservice.h"

using namespace Qt::StringLiterals;

// Holds the login name and password with their validators, the password limited to 4 to 15
// characters, and passes both texts to the account service's signIn. The service pointer is used
// unchecked when sending, so checkForm must have accepted the form first.
LoginForm::LoginForm(QObject *parent)
    : Form(parent),
      m_loginName(
          {FieldValidator::required("LoginForm", QT_TRANSLATE_NOOP("LoginForm", "Email or Phonenumber is required!"))},
          this),
      m_password({FieldValidator::required("LoginForm", QT_TRANSLATE_NOOP("LoginForm", "Password required")),
                  FieldValidator::minLength(4), FieldValidator::maxLength(15)},
                 this)
{
    m_service.onChange([this] { Q_EMIT serviceChanged(); });
    addField(m_loginName);
    addField(m_password);
}

void LoginForm::setService(AccountService *service)
{
    m_service.set(service);
}

QCoro::Task<bool> LoginForm::send()
{
    QPointer<LoginForm> self(this);
    QPointer<AccountService> service = m_service.get();
    // The callback captures the guard instead of this, so it can still be called after the form is
    // destroyed.
    auto run = service->signIn(m_loginName.text(), m_password.text(), [self] { return !self.isNull(); });
    const bool goOn = co_await run;
    if (goOn && self)
        Q_EMIT self->signedIn();
    co_return goOn;
}
