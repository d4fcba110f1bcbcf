// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/storerecords.h"

#include "server/db/sql.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

// Keeps the store and admin_store tables, running each statement on the connection the caller
// passes in. A store's name is written twice, as typed and case-folded in name_key, and the name
// check compares only the folded form. That check throws instead of returning a result, and
// neither create nor update runs it, so it belongs before them; exceptId lets a store being edited
// keep its own name.
void StoreRecords::requireFreeName(const QSqlDatabase &db, qint64 orgId, const QString &name, qint64 exceptId)
{
    Sql taken(db, u"SELECT 1 FROM store WHERE org_id = ? AND name_key = ? AND id <> ?"_s);
    if (taken.bind(orgId).bind(name.toCaseFolded()).bind(exceptId).exec().next())
        throw ApiError(409, u"A store named '%1' already exists."_s.arg(MessageText::name(name)));
}

qint64 StoreRecords::create(const QSqlDatabase &db, qint64 orgId, const QString &name,
                            const std::optional<QString> &address, StoreType type, const QDateTime &at)
{
    // RETURNING makes the insert yield a row with the new id, so next() must step onto it before
    // id(0) reads it.
    Sql insert(db, u"INSERT INTO store (org_id, name, name_key, address, type, is_active, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    // Bound in column order: "Main Shop" gets the key "main shop", and true makes a new store
    // active.
    insert.bind(orgId).bind(name).bind(name.toCaseFolded()).bind(address).bind(label(type)).bind(true).bind(at);
    insert.exec().next();
    return insert.id(0);
}

// Name and type are overwritten on every call, so a change to one must carry the other's current
// value.
void StoreRecords::update(const QSqlDatabase &db, qint64 storeId, const Change &change)
{
    Sql(db, u"UPDATE store SET name = ?, name_key = ?, type = ? WHERE id = ?"_s)
        .bind(change.name)
        .bind(change.name.toCaseFolded())
        .bind(label(change.type))
        .bind(storeId)
        .exec();
    // An empty address alone could mean keep or clear; the flag tells them apart.
    if (change.setAddress)
        Sql(db, u"UPDATE store SET address = ? WHERE id = ?"_s).bind(change.address).bind(storeId).exec();
}

bool StoreRecords::worksIn(const QSqlDatabase &db, qint64 adminId, qint64 storeId)
{
    Sql member(db, u"SELECT 1 FROM admin_store WHERE admin_id = ? AND store_id = ?"_s);
    return member.bind(adminId).bind(storeId).exec().next();
}

void StoreRecords::addMember(const QSqlDatabase &db, qint64 adminId, qint64 storeId, const QDateTime &at)
{
    Sql(db, u"INSERT INTO admin_store (admin_id, store_id, created_at) VALUES (?, ?, ?)"_s)
        .bind(adminId)
        .bind(storeId)
        .bind(at)
        .exec();
}

bool StoreRecords::removeMember(const QSqlDatabase &db, qint64 adminId, qint64 storeId)
{
    Sql removal(db, u"DELETE FROM admin_store WHERE admin_id = ? AND store_id = ?"_s);
    return removal.bind(adminId).bind(storeId).exec().rowsAffected() > 0;
}

// Reports no count, unlike removeMember.
void StoreRecords::removeMemberships(const QSqlDatabase &db, qint64 adminId)
{
    Sql(db, u"DELETE FROM admin_store WHERE admin_id = ?"_s).bind(adminId).exec();
}
