// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/passwordform.h"

#include "client/net/noticesink.h"
#include "client/session/accountservice.h"

using namespace Qt::StringLiterals;

// Checks three password fields with one shared rule, compares the new password with its
// repetition, and sends the old and new ones through the account service. The repetition never
// leaves the form.
PasswordForm::PasswordForm(QObject *parent) : Form(parent)
{
    m_service.onChange([this] {
        // A sink given earlier through setNotices is kept; the service's own is taken only when
        // none is set.
        if (m_service && !m_notices)
            m_notices = &m_service->notices();
        Q_EMIT serviceChanged();
    });
    addField(m_old);
    addField(m_new);
    addField(m_repeat);
}

void PasswordForm::setService(AccountService *service)
{
    m_service.set(service);
}

std::optional<QString> PasswordForm::check(const QString &password)
{
    if (password.isEmpty())
        return tr("Password required!");
    // Three characters fail and four pass; empty text was already answered with its own message.
    if (password.size() < 4)
        return tr("Password must atleast contain 4 characters!");
    return std::nullopt;
}

bool PasswordForm::checkForm()
{
    if (!m_service)
        return false;
    if (m_new.text() != m_repeat.text()) {
        if (m_notices)
            m_notices->showNotice(tr(MismatchSource), ToastTypes::error);
        return false;
    }
    return true;
}

QCoro::Task<bool> PasswordForm::send()
{
    // Relies on checkForm having refused a missing service.
    QPointer<AccountService> service = m_service.get();
    auto sent = service->changePassword(m_old.text(), m_new.text());
    co_return co_await sent;
}
