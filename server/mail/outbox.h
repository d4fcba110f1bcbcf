// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The mail outbox: the server sends no mail itself, it writes each message as
/// one RFC 5322 file (mode 0600, in a 0700 folder) for an operator's mailer.
/// A file appears whole: it is written under a temporary name and renamed.
class Outbox
{
public:
    struct AccountMail
    {
        QString to;
        QString fullName;
        QString orgName;
        QString role;
        QString phone; // may be empty
        QString password;
    };

    Outbox(QString directory, QString from);

    const QString &directory() const { return m_directory; }
    /// Writes "Your new account"; returns the file's path. Throws std::runtime_error when it cannot.
    QString writeAccountMail(const AccountMail &mail) const;
    QString write(const QString &to, const QString &subject, const QString &body) const;

private:
    QString m_directory;
    QString m_from;
};
