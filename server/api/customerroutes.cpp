// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Lists, adds, changes and deletes the customers of the caller's organisation; deleting only
// clears is_active, after which the list and the changing handlers no longer find the row. Update
// and delete call requireEditable() inside the transaction that writes, so nothing is changed
// before the right to do so is settled. Handlers that take a body read it before opening the
// transaction. Add and update then attach the record through customerRecord(), which looks it up
// by id alone, so its callers must already have settled access.
QByteArray customerRecord(const QSqlDatabase &db, const RecordWriter &writer, qint64 id)
{
    Sql query(db, u"SELECT "_s + RecordWriter::customerColumns(u"c"_s) + u" FROM customer c WHERE c.id = ?"_s);
    query.bind(id).exec();
    if (!query.next())
        return {};
    // The 0 is the column where the customer's fields begin; a query that selects something before
    // them needs a different offset.
    return RecordWriter::text([&](JsonStream &out) { writer.writeCustomer(out, query, 0); });
}

// Open to every signed-in caller: neither the role nor who registered the customer is tested.
ApiReply listCustomers(RouteContext &ctx)
{
    Sql query(ctx.db(), u"SELECT "_s + RecordWriter::customerColumns(u"c"_s) +
                            u" FROM customer c WHERE c.org_id = ? AND c.is_active"_s);
    query.bind(ctx.caller().orgId).exec();
    const RecordWriter writer = ctx.writer();
    // The JSON is written while the query stands on its row, because sorting has to wait until all
    // rows are read. Equal names fall back to the id, which gives a fixed order that std::sort
    // alone does not promise for ties.
    struct Row
    {
        QString key;
        qint64 id;
        QByteArray record;
    };
    std::vector<Row> rows;
    // Relies on customerColumns() putting the id first and the name second. Case folding sorts
    // "anna" before "Bert"; comparing the raw text would put the capital first.
    while (query.next())
        rows.push_back({query.text(1).toCaseFolded(), query.id(0),
                        RecordWriter::text([&](JsonStream &out) { writer.writeCustomer(out, query, 0); })});
    // Sorted here rather than in SQL, so both databases order names alike.
    std::sort(rows.begin(), rows.end(),
              [](const Row &a, const Row &b) { return a.key != b.key ? a.key < b.key : a.id < b.id; });
    JsonStream list;
    list.beginArray();
    for (const Row &row : rows)
        list.raw(row.record);
    list.endArray();
    return ApiReply::ok(list.take());
}

ApiReply addCustomer(RouteContext &ctx)
{
    // Tested before the body is read, so a caller without the right gets 403 even when the fields
    // are wrong too.
    if (!ctx.caller().isHead())
        throw ApiError(403, u"Only a head can add customers."_s);
    const BodyReader body = ctx.body();
    // The last two arguments ask for no minimum length and a single line. Note and address are
    // read without the one-line rule and may contain line breaks.
    const QString name = body.requireText(u"name"_s, 100, 0, true);
    const QString phone = body.requirePhone(u"phonenumber"_s);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    const std::optional<QString> address = body.optionalText(u"address"_s, 200);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const qint64 id = ctx.transaction([&](Transaction &transaction) {
        // Read once, so created_at and updated_at start out equal.
        const QDateTime now = services.clock.nowUtc();
        Sql insert(transaction.db(),
                   u"INSERT INTO customer (org_id, name, phonenumber, address, note, registered_by_id, is_active, "
                   "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
        // The placeholders are positional: the order of these calls must stay that of the column
        // list.
        insert.bind(caller.orgId)
            .bind(name)
            .bind(phone)
            .bind(address)
            .bind(note)
            .bind(caller.adminId)
            .bind(true)
            .bind(now)
            .bind(now);
        // RETURNING makes the INSERT yield a row, and next() has to step onto it before id(0) can
        // read the new id.
        insert.exec().next();
        return insert.id(0);
    });
    return ApiReply::done(201, u"Customer '%1' added."_s.arg(MessageText::name(name)),
                          customerRecord(ctx.db(), ctx.writer(), id));
}

/// Loads the customer and checks that the caller may change it; returns its name.
QString requireEditable(const QSqlDatabase &db, const Caller &caller, qint64 id)
{
    // The organisation is part of the lookup, so a customer of another organisation gives the same
    // 404 as an unknown or deleted one.
    Sql query(db, u"SELECT name, registered_by_id FROM customer WHERE id = ? AND org_id = ? AND is_active"_s);
    query.bind(id).bind(caller.orgId).exec();
    if (!query.next())
        throw ApiError(404, u"Customer not found."_s);
    if (!caller.isHead() && query.id(1) != caller.adminId)
        throw ApiError(403, u"Only a head or the staff member who registered this customer can change it."_s);
    return query.text(0);
}

ApiReply updateCustomer(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    const BodyReader body = ctx.body();
    std::optional<QString> name;
    // has() is true for null as well, so a null name reaches requireText() and is refused as
    // missing; leaving the key out keeps the stored name.
    if (body.has(u"name"_s))
        name = body.requireText(u"name"_s, 100, 0, true);
    std::optional<QString> phone;
    if (body.has(u"phonenumber"_s))
        phone = body.requirePhone(u"phonenumber"_s);
    // optionalText() returns nothing for an absent key as well as for null or blank text. This
    // flag tells them apart: {"note": ""} clears the note, {} leaves it alone.
    const bool setNote = body.has(u"note"_s);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    const bool setAddress = body.has(u"address"_s);
    const std::optional<QString> address = body.optionalText(u"address"_s, 200);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const QString finalName = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        // Must come before the updates: they select by id alone and rely on this check for the
        // organisation and the caller's right.
        const QString current = requireEditable(db, caller, id);
        const QDateTime now = services.clock.nowUtc();
        if (name)
            Sql(db, u"UPDATE customer SET name = ? WHERE id = ?"_s).bind(*name).bind(id).exec();
        if (phone)
            Sql(db, u"UPDATE customer SET phonenumber = ? WHERE id = ?"_s).bind(*phone).bind(id).exec();
        if (setNote)
            Sql(db, u"UPDATE customer SET note = ? WHERE id = ?"_s).bind(note).bind(id).exec();
        if (setAddress)
            Sql(db, u"UPDATE customer SET address = ? WHERE id = ?"_s).bind(address).bind(id).exec();
        // Runs even when no field was sent, so an empty body still moves updated_at.
        Sql(db, u"UPDATE customer SET updated_at = ? WHERE id = ?"_s).bind(now).bind(id).exec();
        return name.value_or(current);
    });
    return ApiReply::done(200, u"Customer '%1' updated."_s.arg(MessageText::name(finalName)),
                          customerRecord(ctx.db(), ctx.writer(), id));
}

ApiReply deleteCustomer(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const QString name = ctx.transaction([&](Transaction &transaction) {
        const QString current = requireEditable(transaction.db(), caller, id);
        // The row stays in the table. A second delete gets 404, because requireEditable() finds
        // active customers only.
        Sql(transaction.db(), u"UPDATE customer SET is_active = ?, updated_at = ? WHERE id = ?"_s)
            .bind(false)
            .bind(services.clock.nowUtc())
            .bind(id)
            .exec();
        return current;
    });
    return ApiReply::done(200, u"Customer '%1' deleted."_s.arg(MessageText::name(name)));
}
} // namespace

// The router asks only for a signed-in caller; who may add or change is decided in the handlers,
// which read the {} part with pathId(0).
void addCustomerRoutes(Router &router)
{
    router.add("GET", u"/customers"_s, Router::Access::signedIn, listCustomers);
    router.add("POST", u"/customers"_s, Router::Access::signedIn, addCustomer);
    router.add("PATCH", u"/customers/{}"_s, Router::Access::signedIn, updateCustomer);
    router.add("DELETE", u"/customers/{}"_s, Router::Access::signedIn, deleteCustomer);
}
