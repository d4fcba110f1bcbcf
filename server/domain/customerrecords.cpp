// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/customerrecords.h"

#include "server/db/sql.h"
#include "server/domain/caller.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

// Writes and checks customer rows over the connection it is given. update and remove match on the
// id alone and check nothing, so requireEditable must come first: it holds both the organisation
// filter and the permission rule. No method opens a transaction, so joining the check and the
// write in one is up to the caller.
qint64 CustomerRecords::add(const QSqlDatabase &db, const Caller &caller, const NewCustomer &customer,
                            const QDateTime &at)
{
    Sql insert(db, u"INSERT INTO customer (org_id, name, phonenumber, address, note, registered_by_id, is_active, "
                   "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    insert.bind(caller.orgId)
        .bind(customer.name)
        .bind(customer.phone)
        .bind(customer.address)
        .bind(customer.note)
        .bind(caller.adminId)
        .bind(true)
        .bind(at)
        .bind(at);
    insert.exec().next();
    return insert.id(0);
}

QString CustomerRecords::requireEditable(const QSqlDatabase &db, const Caller &caller, qint64 id)
{
    // A deleted customer, like one of another organisation, matches no row and is answered 404.
    Sql query(db, u"SELECT name, registered_by_id FROM customer WHERE id = ? AND org_id = ? AND is_active"_s);
    query.bind(id).bind(caller.orgId).exec();
    if (!query.next())
        throw ApiError(404, u"Customer not found."_s);
    if (!caller.isHead() && query.id(1) != caller.adminId)
        throw ApiError(403, u"Only a head or the staff member who registered this customer can change it."_s);
    return query.text(0);
}

void CustomerRecords::update(const QSqlDatabase &db, qint64 id, const Change &change, const QDateTime &at)
{
    if (change.name)
        Sql(db, u"UPDATE customer SET name = ? WHERE id = ?"_s).bind(*change.name).bind(id).exec();
    if (change.phone)
        Sql(db, u"UPDATE customer SET phonenumber = ? WHERE id = ?"_s).bind(*change.phone).bind(id).exec();
    // The flag tells "leave the note" from "clear it": set with no note, it stores NULL.
    if (change.setNote)
        Sql(db, u"UPDATE customer SET note = ? WHERE id = ?"_s).bind(change.note).bind(id).exec();
    if (change.setAddress)
        Sql(db, u"UPDATE customer SET address = ? WHERE id = ?"_s).bind(change.address).bind(id).exec();
    // Runs even when no field is set.
    Sql(db, u"UPDATE customer SET updated_at = ? WHERE id = ?"_s).bind(at).bind(id).exec();
}

void CustomerRecords::remove(const QSqlDatabase &db, qint64 id, const QDateTime &at)
{
    // Once inactive, the customer fails requireEditable, so cannot be changed again.
    Sql(db, u"UPDATE customer SET is_active = ?, updated_at = ? WHERE id = ?"_s).bind(false).bind(at).bind(id).exec();
}
