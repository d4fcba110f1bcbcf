// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/staffrecords.h"

#include "server/db/sql.h"
#include "server/domain/storerecords.h"

using namespace Qt::StringLiterals;

// Finds, checks and changes rows of the admin table through static functions that keep no state
// and run their SQL on the connection they are given. Lookups filter on or return is_active where
// only a live account will do, while the writes go by id alone, so callers decide beforehand
// whether a change is allowed. An account ends in one of two ways: deactivate keeps its row and
// drops its memberships, withdraw deletes the row and what hangs on it.
std::optional<StaffRecords::Credentials> StaffRecords::findLogin(const QSqlDatabase &db, const QString &key)
{
    // Both statements have one placeholder and the same three columns, so the bind and the reads
    // below serve either.
    Sql account(db, key.contains(u'@')
                        ? u"SELECT id, email, password_hash FROM admin WHERE email = ? AND is_active"_s
                        : u"SELECT id, email, password_hash FROM admin WHERE phonenumber = ? AND is_active"_s);
    account.bind(key).exec();
    if (!account.next())
        return std::nullopt;
    return Credentials{account.id(0), account.text(1), account.text(2)};
}

StaffRecords::Credentials StaffRecords::credentials(const QSqlDatabase &db, qint64 adminId)
{
    // Unlike findLogin this does not test is_active, so a deactivated account's hash comes back
    // too. The id must exist, because the result of next() is not looked at.
    Sql account(db, u"SELECT id, email, password_hash FROM admin WHERE id = ?"_s);
    account.bind(adminId).exec().next();
    return {account.id(0), account.text(1), account.text(2)};
}

bool StaffRecords::holdsPassword(const QSqlDatabase &db, qint64 adminId, const QString &hash, const QString &lock)
{
    // The lock text goes at the very end of the statement, where a row-locking clause belongs; an
    // empty one leaves a plain read.
    Sql admin(db, u"SELECT password_hash, is_active FROM admin WHERE id = ?"_s + lock);
    admin.bind(adminId).exec();
    // next() has to come first, as it moves to the row the other two read. A missing account, an
    // inactive one and a changed hash all give the same false.
    return admin.next() && admin.flag(1) && admin.text(0) == hash;
}

std::optional<AdminRole> StaffRecords::activeRole(const QSqlDatabase &db, qint64 adminId, const QString &lock)
{
    Sql admin(db, u"SELECT role, is_active FROM admin WHERE id = ?"_s + lock);
    admin.bind(adminId).exec();
    if (!admin.next() || !admin.flag(1))
        return std::nullopt;
    // A label that matches no role counts as employee, since returning nothing would tell the
    // caller the account is inactive.
    return enumFromLabel<AdminRole>(admin.text(0)).value_or(AdminRole::employee);
}

bool StaffRecords::emailTaken(const QSqlDatabase &db, const QString &email)
{
    // Deactivated accounts are not counted, so their address can be used again.
    Sql taken(db, u"SELECT 1 FROM admin WHERE email = ? AND is_active"_s);
    return taken.bind(email).exec().next();
}

qint64 StaffRecords::create(const QSqlDatabase &db, const NewAdmin &admin, const QDateTime &at)
{
    // RETURNING makes the insert yield one row, which next() must step onto before the new id can
    // be read.
    Sql insert(db, u"INSERT INTO admin (org_id, first_name, last_name, email, phonenumber, role, password_hash, "
                   "registerer_id, is_active, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    insert.bind(admin.orgId)
        .bind(admin.firstName)
        .bind(admin.lastName)
        .bind(admin.email)
        .bind(admin.phone)
        .bind(label(admin.role))
        .bind(admin.passwordHash)
        .bind(admin.registererId)
        .bind(true)
        .bind(at)
        .bind(at)
        .exec()
        .next();
    return insert.id(0);
}

void StaffRecords::rehashPassword(const QSqlDatabase &db, qint64 adminId, const QString &hash)
{
    Sql(db, u"UPDATE admin SET password_hash = ? WHERE id = ?"_s).bind(hash).bind(adminId).exec();
}

void StaffRecords::changePassword(const QSqlDatabase &db, qint64 adminId, const QString &hash, const QDateTime &at)
{
    Sql(db, u"UPDATE admin SET password_hash = ?, updated_at = ? WHERE id = ?"_s)
        .bind(hash)
        .bind(at)
        .bind(adminId)
        .exec();
}

void StaffRecords::changeRole(const QSqlDatabase &db, qint64 adminId, AdminRole role, const QDateTime &at)
{
    Sql(db, u"UPDATE admin SET role = ?, updated_at = ? WHERE id = ?"_s)
        .bind(label(role))
        .bind(at)
        .bind(adminId)
        .exec();
}

void StaffRecords::deactivate(const QSqlDatabase &db, qint64 adminId, const QDateTime &at)
{
    Sql(db, u"UPDATE admin SET is_active = ?, deactivated_at = ?, updated_at = ? WHERE id = ?"_s)
        .bind(false)
        .bind(at)
        .bind(at)
        .bind(adminId)
        .exec();
    StoreRecords::removeMemberships(db, adminId);
}

void StaffRecords::withdraw(const QSqlDatabase &db, qint64 adminId)
{
    // Memberships and sessions name the account by its id, so they go before the row they point
    // to.
    Sql(db, u"DELETE FROM admin_store WHERE admin_id = ?"_s).bind(adminId).exec();
    Sql(db, u"DELETE FROM session WHERE admin_id = ?"_s).bind(adminId).exec();
    Sql(db, u"DELETE FROM admin WHERE id = ?"_s).bind(adminId).exec();
}
