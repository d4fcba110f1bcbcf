// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The mail outbox: the server sends no mail itself, it writes each message as
/// one RFC 5322 file (mode 0600, in a 0700 folder) for an operator's mailer.
/// A file appears whole: it is written under a temporary name and renamed.
class Outbox
{
public:
    /// A mail on the disk under its temporary name, not yet in the outbox: a
    /// route writes it before its account is committed (so a full disk refuses
    /// the account, not the mail) and publishes it after. Dropped unpublished,
    /// the file is removed.
    class Draft
    {
    public:
        Draft(QString tempPath, QString finalPath, QString to);
        Draft(Draft &&other) noexcept;
        Draft &operator=(Draft &&other) noexcept;
        Draft(const Draft &) = delete;
        Draft &operator=(const Draft &) = delete;
        ~Draft();

        /// Renames the file into the outbox; returns its path. Throws std::runtime_error when it cannot.
        QString publish();

    private:
        void discard();

        QString m_tempPath;
        QString m_finalPath;
        QString m_to;
    };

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
    /// "Your new account", written but not yet published. Throws std::runtime_error when it cannot.
    Draft draftAccountMail(const AccountMail &mail) const;
    Draft draft(const QString &to, const QString &subject, const QString &body) const;
    /// Drafts and publishes at once; returns the file's path.
    QString write(const QString &to, const QString &subject, const QString &body) const;

private:
    QString m_directory;
    QString m_from;
};
