// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/orgrecords.h"

#include "server/db/sql.h"
#include "server/domain/caller.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

// Reads and updates the records a request names, with single statements on the connection handed
// in, and answers a failed check with an ApiError. Lookups of stores, items and admins filter on
// id, organisation and is_active in one WHERE clause, so a row that fails one of the three gives
// the same 404 as an absent one. A batch reads its items once through findItems and then asks the
// hash overload of requireItem for each. The two permission checks at the end compare the caller
// with a record already loaded and run no query. No transaction is opened here, so the caller
// decides what commits together.
OrgRecords::Store OrgRecords::requireStore(const QSqlDatabase &db, qint64 orgId, qint64 storeId)
{
    Sql query(db, u"SELECT id, name, type FROM store WHERE id = ? AND org_id = ? AND is_active"_s);
    query.bind(storeId).bind(orgId).exec();
    if (!query.next())
        throw ApiError(404, u"Store not found."_s);
    return {query.id(0), query.text(1), enumFromLabel<StoreType>(query.text(2)).value_or(StoreType::shop)};
}

OrgRecords::Item OrgRecords::requireItem(const QSqlDatabase &db, qint64 orgId, qint64 itemId)
{
    Sql query(db, u"SELECT id, name FROM item WHERE id = ? AND org_id = ? AND is_active"_s);
    query.bind(itemId).bind(orgId).exec();
    if (!query.next())
        throw ApiError(404, u"Item not found."_s);
    return {query.id(0), query.text(1)};
}

QHash<qint64, OrgRecords::Item> OrgRecords::findItems(const QSqlDatabase &db, qint64 orgId,
                                                      const QList<qint64> &itemIds)
{
    static const QString statement =
        u"SELECT id, name FROM item WHERE org_id = ? AND is_active AND id IN ("_s + Sql::places(Sql::listPlaces) + u')';
    QHash<qint64, Item> items;
    // An empty id list skips the loop and returns an empty hash without a query.
    for (qsizetype from = 0; from < itemIds.size(); from += Sql::listPlaces) {
        Sql query(db, statement);
        query.bind(orgId);
        // The statement has a fixed number of places, so a short chunk repeats the last id to fill
        // them; IN still returns that row once. With 3 ids, n = 0, 1 and 2 bind them and the later
        // places bind the third again.
        for (qsizetype n = 0; n < Sql::listPlaces; ++n)
            query.bind(itemIds.at(std::min(from + n, itemIds.size() - 1)));
        query.exec();
        while (query.next())
            items.insert(query.id(0), {query.id(0), query.text(1)});
    }
    return items;
}

const OrgRecords::Item &OrgRecords::requireItem(const QHash<qint64, Item> &items, qint64 itemId)
{
    const auto it = items.constFind(itemId);
    if (it == items.cend())
        throw ApiError(404, u"Item not found."_s);
    // The reference points into `items`, so the hash must outlive it and stay unchanged meanwhile.
    return *it;
}

OrgRecords::Admin OrgRecords::requireAdmin(const QSqlDatabase &db, qint64 orgId, qint64 adminId, const QString &lock)
{
    Sql query(db, u"SELECT id, first_name, last_name, email, phonenumber, role, registerer_id FROM admin "
                  "WHERE id = ? AND org_id = ? AND is_active"_s +
                      lock);
    query.bind(adminId).bind(orgId).exec();
    if (!query.next())
        throw ApiError(404, u"Account not found."_s);
    Admin admin;
    admin.id = query.id(0);
    admin.firstName = query.text(1);
    admin.lastName = query.text(2);
    admin.email = query.text(3);
    admin.phone = query.optionalText(4);
    // A label without a matching role reads as employee, the role with the fewest consequences in
    // requireManageable.
    admin.role = enumFromLabel<AdminRole>(query.text(5)).value_or(AdminRole::employee);
    admin.registererId = query.optionalId(6);
    return admin;
}

QString OrgRecords::orgName(const QSqlDatabase &db, qint64 orgId)
{
    Sql query(db, u"SELECT name FROM org WHERE id = ?"_s);
    query.bind(orgId).exec();
    return query.next() ? query.text(0) : QString();
}

qint64 OrgRecords::createOrg(const QSqlDatabase &db, const QString &name, const QDateTime &at)
{
    Sql org(db, u"INSERT INTO org (name, created_at) VALUES (?, ?) RETURNING id"_s);
    // The insert returns one row, and next() has to step onto it before the id can be read.
    org.bind(name).bind(at).exec().next();
    return org.id(0);
}

void OrgRecords::removeOrg(const QSqlDatabase &db, qint64 orgId)
{
    Sql(db, u"DELETE FROM org WHERE id = ?"_s).bind(orgId).exec();
}

void OrgRecords::countChange(const QSqlDatabase &db, qint64 orgId)
{
    // The database does the addition, so two concurrent changes both count.
    Sql(db, u"UPDATE org SET change_count = change_count + 1 WHERE id = ?"_s).bind(orgId).exec();
}

qint64 OrgRecords::changeCount(const QSqlDatabase &db, qint64 orgId)
{
    Sql query(db, u"SELECT change_count FROM org WHERE id = ?"_s);
    query.bind(orgId).exec();
    return query.next() ? query.id(0) : -1;
}

void OrgRecords::requireActsOn(const Caller &caller, const Store &store)
{
    if (!caller.isHead() && !caller.worksIn(store.id))
        throw ApiError(403, u"You do not work in '%1'."_s.arg(MessageText::name(store.name)));
}

void OrgRecords::requireManageable(const Caller &caller, const Admin &admin)
{
    // Say head 7 was registered by head 3: callers 3 and 7 pass, caller 5 is refused. An empty
    // registererId equals no caller, so such a head can be managed only by themselves.
    if (admin.role == AdminRole::head && admin.registererId != caller.adminId && admin.id != caller.adminId)
        throw ApiError(403, u"You can only manage heads that you created."_s);
}
