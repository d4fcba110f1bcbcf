// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/creditledger.h"
#include "server/domain/creditmath.h"
#include "server/domain/customerrecords.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Serves the customer list and the adding, changing and deleting of customers. The writing
// handlers do their checks and changes through CustomerRecords inside one ctx.transaction; adding
// and updating then reply with the record as customerRecord reads it back. That read goes by id
// alone, so it is meant for ids that were just added or have passed requireEditable. Deleting also
// asks CreditLedger for the customer's debt before anything is removed.
QByteArray customerRecord(const QSqlDatabase &db, const RecordWriter &writer, qint64 id)
{
    Sql query(db, u"SELECT "_s + RecordWriter::customerColumns(u"c"_s) + u" FROM customer c WHERE c.id = ?"_s);
    query.bind(id).exec();
    if (!query.next())
        return {};
    return RecordWriter::text([&](JsonStream &out) { writer.writeCustomer(out, query, 0); });
}

ApiReply listCustomers(RouteContext &ctx)
{
    Sql query(ctx.db(), u"SELECT "_s + RecordWriter::customerColumns(u"c"_s) +
                            u" FROM customer c WHERE c.org_id = ? AND c.is_active"_s);
    query.bind(ctx.caller().orgId).exec();
    const RecordWriter writer = ctx.writer();
    // Keeps the folded name for comparing next to the finished JSON, so sorting needs no further
    // reads. "Abebe" with id 7 and "abebe" with id 3 fold to the same key, and the id then puts 3
    // first.
    struct Row
    {
        QString key;
        qint64 id;
        QByteArray record;
    };
    std::vector<Row> rows;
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

// The gate for adding only, as its message says; changing and deleting are decided by
// requireEditable inside their transactions.
void requireHead(const Caller &caller)
{
    if (!caller.isHead())
        throw ApiError(403, u"Only a head can add customers."_s);
}

ApiReply addCustomer(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const QString name = body.requireText(u"name"_s, 100, 0, true);
    const QString phone = body.requirePhone(u"phonenumber"_s);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    const std::optional<QString> address = body.optionalText(u"address"_s, 200);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    // The lambda's result, the new customer's id, is handed back by ctx.transaction and used to
    // read the record for the reply.
    const qint64 id = ctx.transaction([&](Transaction &transaction) {
        return CustomerRecords::add(transaction.db(), caller, {name, phone, address, note}, services.clock.nowUtc());
    });
    return ApiReply::done(201, u"Customer '%1' added."_s.arg(MessageText::name(name)),
                          customerRecord(ctx.db(), ctx.writer(), id));
}

// A partial update: has() tells a field that was sent from one that was left out. A name or phone
// number that is sent must be valid, so an empty optional can only mean "not sent".
ApiReply updateCustomer(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    const BodyReader body = ctx.body();
    std::optional<QString> name;
    if (body.has(u"name"_s))
        name = body.requireText(u"name"_s, 100, 0, true);
    std::optional<QString> phone;
    if (body.has(u"phonenumber"_s))
        phone = body.requirePhone(u"phonenumber"_s);
    // Note and address are optional even when sent, so an empty value alone could mean "not sent"
    // or "sent without text". The flag goes along with the value to tell update() which it is.
    const bool setNote = body.has(u"note"_s);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    const bool setAddress = body.has(u"address"_s);
    const std::optional<QString> address = body.optionalText(u"address"_s, 200);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const QString finalName = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        // Comes before the update, so nothing is written for a customer the caller may not edit.
        // It also gives the present name, which the message falls back on when no new one was
        // sent.
        const QString current = CustomerRecords::requireEditable(db, caller, id);
        CustomerRecords::update(db, id, {name, phone, setNote, note, setAddress, address}, services.clock.nowUtc());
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
        const QString current = CustomerRecords::requireEditable(transaction.db(), caller, id);
        // A deleted customer drops out of every list, the list of debts too: a
        // debt would be forgotten with them, so it is paid or its sales deleted first.
        CreditLedger credit(transaction.db(), transaction.database().dialect());
        // Its result is not needed; the call stands ahead of the balance so that the customer is
        // checked by the ledger in the same transaction as the removal.
        credit.requireCustomer(caller.orgId, id, true);
        // The balance is a whole number, so comparing with zero is exact and even the smallest
        // debt blocks the deletion. A zero or negative balance lets it go on. CreditMath::amount
        // converts the figure for the message.
        if (const qint64 owed = credit.balance(id); owed > 0)
            throw ApiError(409, u"%1 still owes %2 BR: record the payment or delete the sales on credit first."_s.arg(
                                    MessageText::name(current), MessageText::number(CreditMath::amount(owed))));
        CustomerRecords::remove(transaction.db(), id, services.clock.nowUtc());
        return current;
    });
    // Sends no record, only the message, with the name that was read before the removal.
    return ApiReply::done(200, u"Customer '%1' deleted."_s.arg(MessageText::name(name)));
}
} // namespace

// Only adding has a gate. A gate sees the caller but not the customer, so the checks for PATCH and
// DELETE, which depend on the id, are made in the handlers.
void addCustomerRoutes(Router &router)
{
    router.add("GET", u"/customers"_s, Router::Access::signedIn, listCustomers);
    router.add("POST", u"/customers"_s, Router::Access::signedIn, addCustomer).gate = requireHead;
    router.add("PATCH", u"/customers/{}"_s, Router::Access::signedIn, updateCustomer);
    router.add("DELETE", u"/customers/{}"_s, Router::Access::signedIn, deleteCustomer);
}
