// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AccountService;
class NoticeSink;

/// The change-password form: three hidden fields checked as typed (not trimmed)
/// when "Change" is pressed, a mismatch notice, and the server call. `submitted`
/// follows when the server took the new password.
class PasswordForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AccountService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)
    Q_PROPERTY(FormField *oldPassword READ oldPassword CONSTANT)
    Q_PROPERTY(FormField *newPassword READ newPassword CONSTANT)
    Q_PROPERTY(FormField *repeat READ repeat CONSTANT)

public:
    static constexpr const char *MismatchSource = QT_TR_NOOP("Password and Confirm Password must be the same!");
    static inline const QString Mismatch = QString::fromLatin1(MismatchSource);

    explicit PasswordForm(QObject *parent = nullptr);

    AccountService *service() const { return m_service; }
    void setService(AccountService *service);
    /// Where the mismatch notice goes; the application's notices unless a test sets its own.
    void setNotices(NoticeSink *notices) { m_notices = notices; }

    FormField *oldPassword() { return &m_old; }
    FormField *newPassword() { return &m_new; }
    FormField *repeat() { return &m_repeat; }

    /// The error for one field's text, or nothing.
    static std::optional<QString> check(const QString &password);

Q_SIGNALS:
    void serviceChanged();

protected:
    bool checkForm() override;
    QCoro::Task<bool> send() override;

private:
    ServiceLink<AccountService> m_service;
    NoticeSink *m_notices = nullptr;
    FormField m_old{&PasswordForm::check, this};
    FormField m_new{&PasswordForm::check, this};
    FormField m_repeat{&PasswordForm::check, this};
};
