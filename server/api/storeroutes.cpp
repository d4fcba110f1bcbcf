// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/views.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/messagetext.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"
#include "server/domain/storerecords.h"

using namespace Qt::StringLiterals;

namespace {
// Serves the routes that list, create and change an organisation's stores and that put staff in a
// store or take them out. A writing handler reads the path ids and the body first, does its checks
// and its write inside one ctx.transaction(), and builds the reply from a fresh read after that.
// Refusals leave a handler as exceptions, which also carry them out of the transaction. The
// writing routes get a gate from requireHead(); the list has none and is narrowed by
// Views::visibleStores() instead.
const QString manageStores = u"Only a head can manage stores."_s;
const QString manageStaff = u"Only a head can manage staff accounts."_s;

// The lambda captures the text by value because the gate stays with its route long after this call
// has returned.
Router::Gate requireHead(const QString &text)
{
    return [text](const Caller &caller) {
        if (!caller.isHead())
            throw ApiError(403, text);
    };
}

// Looks the store up by id alone, without its organisation, so callers pass an id they have just
// created or have put through requireStore(). Gives an empty array when no row has the id.
QByteArray storeRecord(const QSqlDatabase &db, const RecordWriter &writer, qint64 storeId)
{
    Sql query(db, u"SELECT "_s + RecordWriter::storeColumns(u"s"_s) + u" FROM store s WHERE s.id = ?"_s);
    query.bind(storeId).exec();
    if (!query.next())
        return {};
    return RecordWriter::text([&](JsonStream &out) { writer.writeStore(out, query, 0); });
}

ApiReply listStores(RouteContext &ctx)
{
    const Views::StoreFilter visible = Views::visibleStores(ctx.caller());
    // The sub-select brings one placeholder of its own, which the single bind below fills.
    Sql query(ctx.db(), u"SELECT "_s + RecordWriter::storeColumns(u"s"_s) + u" FROM store s WHERE s.id IN ("_s +
                            visible.sql + u") ORDER BY s.id"_s);
    query.bind(visible.value).exec();
    const RecordWriter writer = ctx.writer();
    JsonStream list;
    // Opened before the loop, so a caller who sees no store gets an empty array rather than an
    // empty body.
    list.beginArray();
    while (query.next())
        writer.writeStore(list, query, 0);
    list.endArray();
    return ApiReply::ok(list.take());
}

ApiReply createStore(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const QString name = body.requireText(u"name"_s, 100, 0, true);
    const std::optional<QString> address = body.optionalText(u"address"_s, 200);
    // A body without a type makes a shop.
    const StoreType type = body.optionalEnum<StoreType>(u"type"_s).value_or(StoreType::shop);
    Services &services = ctx.services();
    const qint64 orgId = ctx.caller().orgId;
    // Two requests can both pass requireFreeName() before either has written; the unique violation
    // of the slower one is turned into a 409 below.
    try {
        const qint64 id = ctx.transaction([&](Transaction &transaction) {
            // A new store has no id yet, hence the 0 where updateStore() passes the store's own
            // id.
            StoreRecords::requireFreeName(transaction.db(), orgId, name, 0);
            return StoreRecords::create(transaction.db(), orgId, name, address, type, services.clock.nowUtc());
        });
        return ApiReply::done(201, u"Store '%1' created."_s.arg(MessageText::name(name)),
                              storeRecord(ctx.db(), ctx.writer(), id));
    } catch (const DbError &error) {
        if (error.isUniqueViolation())
            throw ApiError(409, u"A store named '%1' already exists."_s.arg(MessageText::name(name)));
        throw;
    }
}

// Changes just the fields that the body names. With only an address sent for a store called North,
// the name check is skipped, the old name and type are written back, and the answer reads "Store
// 'North' updated."
ApiReply updateStore(RouteContext &ctx)
{
    const qint64 storeId = ctx.pathId(0);
    const BodyReader body = ctx.body();
    std::optional<QString> name;
    if (body.has(u"name"_s))
        name = body.requireText(u"name"_s, 100, 0, true);
    // Kept apart from the value, so that update() is told whether the body named the address at
    // all.
    const bool setAddress = body.has(u"address"_s);
    const std::optional<QString> address = body.optionalText(u"address"_s, 200);
    const std::optional<StoreType> type = body.optionalEnum<StoreType>(u"type"_s);
    const qint64 orgId = ctx.caller().orgId;
    try {
        const QString finalName = ctx.transaction([&](Transaction &transaction) {
            const QSqlDatabase &db = transaction.db();
            // Must come first: it ties the id from the path to the caller's organisation, while
            // update() and storeRecord() go by the id alone.
            const OrgRecords::Store store = OrgRecords::requireStore(db, orgId, storeId);
            const QString newName = name.value_or(store.name);
            if (name)
                StoreRecords::requireFreeName(db, orgId, *name, storeId);
            StoreRecords::update(db, storeId, {newName, type.value_or(store.type), setAddress, address});
            return newName;
        });
        return ApiReply::done(200, u"Store '%1' updated."_s.arg(MessageText::name(finalName)),
                              storeRecord(ctx.db(), ctx.writer(), storeId));
    } catch (const DbError &error) {
        if (error.isUniqueViolation())
            throw ApiError(409,
                           u"A store named '%1' already exists."_s.arg(MessageText::name(name.value_or(QString()))));
        throw;
    }
}

// Adding and removing share the look-ups and the rights check; the flag picks the last step. The
// message is made inside the transaction, where both names are at hand.
ApiReply membership(RouteContext &ctx, bool add)
{
    const qint64 storeId = ctx.pathId(0);
    const qint64 adminId = ctx.pathId(1);
    ctx.body();
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const QString text = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, storeId);
        // The admin's row is held until the commit: a request of theirs that
        // has checked its rights (which locks the same row) finishes first,
        // and the next one reads the stores as this change leaves them.
        const OrgRecords::Admin admin =
            OrgRecords::requireAdmin(db, caller.orgId, adminId, services.database.forUpdate());
        // Comes after the locking read, so the rights are judged on the row as it is held.
        OrgRecords::requireManageable(caller, admin);
        const QString who = MessageText::name(admin.fullName());
        const QString where = MessageText::name(store.name);
        if (add) {
            if (StoreRecords::worksIn(db, adminId, storeId))
                throw ApiError(409, u"%1 already works in '%2'."_s.arg(who, where));
            StoreRecords::addMember(db, adminId, storeId, services.clock.nowUtc());
            return u"%1 now works in '%2'."_s.arg(who, where);
        }
        // No look-up is needed before a removal: false means there was no membership to remove.
        if (!StoreRecords::removeMember(db, adminId, storeId))
            throw ApiError(409, u"%1 does not work in '%2'."_s.arg(who, where));
        return u"%1 no longer works in '%2'."_s.arg(who, where);
    });
    // No onlyStores limit is passed, which fits because both membership routes are gated to heads.
    return ApiReply::done(200, text, Views::adminWithStores(ctx.db(), ctx.writer(), adminId));
}
} // namespace

// The {} parts are read by position: in the membership routes pathId(0) is the store and pathId(1)
// the admin. Those two go through lambdas because a handler takes only the context, so the lambda
// fixes the flag.
void addStoreRoutes(Router &router)
{
    router.add("GET", u"/stores"_s, Router::Access::signedIn, listStores);
    router.add("POST", u"/stores"_s, Router::Access::signedIn, createStore).gate = requireHead(manageStores);
    router.add("PATCH", u"/stores/{}"_s, Router::Access::signedIn, updateStore).gate = requireHead(manageStores);
    router
        .add("POST", u"/stores/{}/admins/{}"_s, Router::Access::signedIn,
             [](RouteContext &ctx) { return membership(ctx, true); })
        .gate = requireHead(manageStaff);
    router
        .add("DELETE", u"/stores/{}/admins/{}"_s, Router::Access::signedIn,
             [](RouteContext &ctx) { return membership(ctx, false); })
        .gate = requireHead(manageStaff);
}
