// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroQmlTask>

#include <optional>

#include "session/accountservice.h"
class NoticeSink;

/// The change-password form: three hidden fields checked as typed (not trimmed) only
/// when "Change" is pressed, a mismatch notice, and the server call. `changed` is
/// emitted when the server took the new password and the form still exists.
class PasswordForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AccountService *service READ service WRITE setService NOTIFY serviceChanged REQUIRED)
    Q_PROPERTY(QString oldPasswordError READ oldPasswordError NOTIFY errorsChanged)
    Q_PROPERTY(QString newPasswordError READ newPasswordError NOTIFY errorsChanged)
    Q_PROPERTY(QString repeatError READ repeatError NOTIFY errorsChanged)

public:
    static inline const QString Mismatch = QStringLiteral("Password and Confirm Password must be the same!");

    using QObject::QObject;

    AccountService *service() const { return m_service; }
    void setService(AccountService *service);
    /// Where the mismatch notice goes; the application's notices unless a test sets its own.
    void setNotices(NoticeSink *notices) { m_notices = notices; }

    QString oldPasswordError() const { return m_errors[0]; }
    QString newPasswordError() const { return m_errors[1]; }
    QString repeatError() const { return m_errors[2]; }

    /// The error for one field's text, or nothing.
    static std::optional<QString> check(const QString &password);

    /// Checks, then sends; resolves to whether the password was changed.
    Q_INVOKABLE QCoro::QmlTask change(const QString &oldPassword, const QString &newPassword, const QString &repeat);

Q_SIGNALS:
    void serviceChanged();
    void errorsChanged();
    void changed();

private:
    QPointer<AccountService> m_service;
    NoticeSink *m_notices = nullptr;
    QString m_errors[3];
};
