// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

/// The staff accounts (admins): an active account's e-mail is unique across
/// organisations, and a deleted account is kept, inactive, for the records
/// that name it.
class StaffRecords
{
public:
    struct Credentials
    {
        qint64 id = 0;
        QString email;
        QString passwordHash;
    };
    /// The active account signed in as `key`: an e-mail in lower case when it
    /// holds an '@', a phone number otherwise.
    static std::optional<Credentials> findLogin(const QSqlDatabase &db, const QString &key);
    static Credentials credentials(const QSqlDatabase &db, qint64 adminId);
    /// The account is active and its password hash is still `hash`, its row
    /// held for the transaction with `lock` (Database::forUpdate()).
    static bool holdsPassword(const QSqlDatabase &db, qint64 adminId, const QString &hash, const QString &lock);

    /// The role of the account while it is active, its row held for the
    /// transaction with `lock` (Database::forUpdate()); nothing once it is not.
    static std::optional<AdminRole> activeRole(const QSqlDatabase &db, qint64 adminId, const QString &lock);

    static bool emailTaken(const QSqlDatabase &db, const QString &email);

    struct NewAdmin
    {
        qint64 orgId = 0;
        QString firstName;
        QString lastName;
        QString email;
        AdminRole role = AdminRole::employee;
        QString passwordHash;
        std::optional<qint64> registererId; // nothing for the head who signed the organisation up
        std::optional<QString> phone;
    };
    static qint64 create(const QSqlDatabase &db, const NewAdmin &admin, const QDateTime &at);

    /// A stronger hash of the same password (a sign-in), which changes nothing the lists show.
    static void rehashPassword(const QSqlDatabase &db, qint64 adminId, const QString &hash);
    static void changePassword(const QSqlDatabase &db, qint64 adminId, const QString &hash, const QDateTime &at);
    static void changeRole(const QSqlDatabase &db, qint64 adminId, AdminRole role, const QDateTime &at);
    /// Removes an account that nobody ever could sign in to (its password mail
    /// was not written), with its memberships.
    static void withdraw(const QSqlDatabase &db, qint64 adminId);
    /// Inactive and out of every store.
    static void deactivate(const QSqlDatabase &db, qint64 adminId, const QDateTime &at);
};
