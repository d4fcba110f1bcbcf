// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/passwordform.h"

#include "net/noticesink.h"
#include "session/accountservice.h"

using namespace Qt::StringLiterals;

void PasswordForm::setService(AccountService *service)
{
    if (m_service == service)
        return;
    m_service = service;
    if (service && !m_notices)
        m_notices = &service->notices();
    Q_EMIT serviceChanged();
}

std::optional<QString> PasswordForm::check(const QString &password)
{
    if (password.isEmpty())
        return u"Password required!"_s;
    if (password.size() < 4)
        return u"Password must atleast contain 4 characters!"_s;
    return std::nullopt;
}

QCoro::QmlTask PasswordForm::change(const QString &oldPassword, const QString &newPassword, const QString &repeat)
{
    const QString texts[3] = {oldPassword, newPassword, repeat};
    bool valid = true;
    for (int i = 0; i < 3; ++i) {
        const auto error = check(texts[i]);
        m_errors[i] = error.value_or(QString());
        valid = valid && !error;
    }
    Q_EMIT errorsChanged();
    if (!valid || !m_service)
        return []() -> QCoro::Task<bool> { co_return false; }();
    if (newPassword != repeat) {
        if (m_notices)
            m_notices->showNotice(Mismatch, ToastTypes::error);
        return []() -> QCoro::Task<bool> { co_return false; }();
    }
    return [](QPointer<PasswordForm> self, QPointer<AccountService> service, QString oldPassword,
              QString newPassword) -> QCoro::Task<bool> {
        auto sent = service->changePassword(oldPassword, newPassword);
        const bool ok = co_await sent;
        if (ok && self)
            Q_EMIT self->changed();
        co_return ok;
    }(this, m_service, oldPassword, newPassword);
}
