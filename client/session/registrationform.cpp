// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/registrationform.h"

#include "client/session/accountservice.h"

using namespace Qt::StringLiterals;

// Gathers the company name, first name, last name and e-mail, and sends them through the account
// service once the fields are valid. The three names must be present and at least two characters
// long, while the e-mail has a validator of its own. Sending needs a service, which checkForm
// requires.
RegistrationForm::RegistrationForm(QObject *parent)
    : Form(parent),
      m_companyName({FieldValidator::required("RegistrationForm",
                                              QT_TRANSLATE_NOOP("RegistrationForm", "Company Name is required")),
                     FieldValidator::minLength(2)},
                    this),
      m_firstName({FieldValidator::required("RegistrationForm",
                                            QT_TRANSLATE_NOOP("RegistrationForm", "First Name is required")),
                   FieldValidator::minLength(2)},
                  this),
      m_lastName(
          {FieldValidator::required("RegistrationForm", QT_TRANSLATE_NOOP("RegistrationForm", "Last Name is required")),
           FieldValidator::minLength(2)},
          this),
      m_email({FieldValidator::email()}, this)
{
    m_service.onChange([this] { Q_EMIT serviceChanged(); });
    addField(m_companyName);
    addField(m_firstName);
    addField(m_lastName);
    addField(m_email);
}

void RegistrationForm::setService(AccountService *service)
{
    m_service.set(service);
}

QCoro::Task<bool> RegistrationForm::send()
{
    QPointer<AccountService> service = m_service.get();
    // All four arguments are strings, so the compiler cannot catch a swapped pair. The texts are
    // read before the first suspension and no member is used afterwards, so no guard on the form
    // is needed.
    auto sent = service->registerBusiness(m_companyName.text(), m_firstName.text(), m_lastName.text(), m_email.text());
    co_return co_await sent;
}
