// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/creditledger.h"
#include "server/domain/creditmath.h"
#include "server/domain/messagetext.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// Serves the money side of customer credit: payments are recorded, deleted, restored and listed by
// day, and a customer's ledger or the organisation's open debts are reported. The handlers that
// change data check the request first, work through CreditLedger inside ctx.transaction, then read
// the payment again for the reply. paymentSelect and writePaymentRow belong together, because the
// select fixes the column order that the writer steps through. Refusals leave as ApiError with an
// HTTP status, and addCreditRoutes ties the handlers and the role gates to their paths.
QString paymentSelect()
{
    // The store is a left join because a payment may be recorded without one; an inner join would
    // drop such payments from every reply.
    return u"SELECT "_s + RecordWriter::paymentColumns(u"p"_s) + u", "_s + RecordWriter::customerBriefColumns(u"c"_s) +
           u", "_s + RecordWriter::storeColumns(u"s"_s) +
           u" FROM payment p JOIN customer c ON c.id = p.customer_id LEFT JOIN store s ON s.id = p.store_id"_s;
}

// The row must come from paymentSelect and stand on a result. Each part starts where the widths of
// the parts before it end, so a column group added to or moved in the select needs the same change
// here.
void writePaymentRow(JsonStream &out, const RecordWriter &writer, const Sql &row)
{
    int at = 0;
    // The payment object stays open so that customer and store are nested inside it; endObject
    // below closes it.
    writer.writePayment(out, row, at, RecordWriter::Close::leaveOpen);
    at += RecordWriter::paymentWidth;
    out.key(u"customer");
    writer.writeCustomerBrief(out, row, at);
    at += RecordWriter::customerBriefWidth;
    out.key(u"store");
    writer.writeStore(out, row, at);
    out.endObject();
}

// Looks the payment up by id alone, without the organisation, so callers pass an id they have just
// recorded or have taken through requirePayment. Deleted payments are found too, which the reply
// to a deletion needs.
QByteArray paymentById(const RouteContext &ctx, qint64 paymentId)
{
    Sql query(ctx.db(), paymentSelect() + u" WHERE p.id = ?"_s);
    query.bind(paymentId).exec();
    if (!query.next())
        return {};
    const RecordWriter writer = ctx.writer();
    return RecordWriter::text([&](JsonStream &out) { writePaymentRow(out, writer, query); });
}

/// The active customer of the caller's organisation as its full record; empty when there is none.
QByteArray customerRecord(const RouteContext &ctx, qint64 customerId)
{
    // Organisation and active state are part of the condition, so a customer who is missing,
    // deleted or from another organisation gives the same empty result.
    Sql query(ctx.db(), u"SELECT "_s + RecordWriter::customerColumns(u"c"_s) +
                            u" FROM customer c WHERE c.id = ? AND c.org_id = ? AND c.is_active"_s);
    query.bind(customerId).bind(ctx.caller().orgId).exec();
    if (!query.next())
        return {};
    const RecordWriter writer = ctx.writer();
    return RecordWriter::text([&](JsonStream &out) { writer.writeCustomer(out, query, 0); });
}

ApiReply recordPayment(RouteContext &ctx)
{
    const qint64 customerId = ctx.pathId(0);
    const BodyReader body = ctx.body();
    const Caller &caller = ctx.caller();
    const double amount = body.requireNumber(u"amount"_s, BodyReader::Sign::positive, 1e12);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    // An employee takes money in a store of theirs; a head or a manager may take it anywhere.
    const std::optional<qint64> storeId = caller.role == AdminRole::employee
                                              ? std::optional(body.requireId(u"store_id"_s))
                                              : body.optionalId(u"store_id"_s);
    // Stays empty when the body names no day, and the payment is then dated now. A value that is
    // not a string and a string that does not parse both end in the same 400.
    std::optional<QDate> day;
    if (!body.isNull(u"date"_s)) {
        const QJsonValue value = body.object().value(u"date"_s);
        day = value.isString() ? BusinessClock::parseDayKey(value.toString().trimmed()) : std::nullopt;
        if (!day)
            throw ApiError(400, u"Date must be a date written YYYY-MM-DD."_s);
    }

    Services &services = ctx.services();
    const BusinessClock &clock = services.clock;
    // Read once, so the payment's date and the time of recording come from the same instant. If
    // today is 10 March and the body names 8 March, daysTo gives -2 and the date is this instant
    // moved back two days.
    const QDateTime now = clock.nowUtc();
    // The named day at the current business time of day, as a sale's.
    const QDateTime date = day ? now.addDays(clock.today().daysTo(*day)) : now;
    // The end of today is exclusive: the check below refuses a date equal to it. Naming tomorrow
    // adds a whole day to now and so runs into that refusal, while any time today passes.
    const QDateTime latest = clock.dayBounds(clock.today()).second;
    QString name;
    const qint64 paymentId = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        CreditLedger credit(db, services.database.dialect());
        // The order of the checks decides which refusal the client sees first: the customer, then
        // the store, then the date.
        const CreditLedger::Customer customer = credit.requireCustomer(caller.orgId, customerId, true);
        if (storeId)
            OrgRecords::requireActsOn(caller, OrgRecords::requireStore(db, caller.orgId, *storeId));
        if (date >= latest)
            throw ApiError(422, u"A payment cannot be dated after today."_s);
        // Copied out because the customer lives only inside the lambda, while the message is put
        // together after it.
        name = customer.name;
        return credit.recordPayment({caller.orgId, caller.adminId, caller.fullName()}, customer,
                                    {amount, note, storeId, date}, now);
    });
    return ApiReply::done(
        201, u"Payment of %1 BR from %2 recorded."_s.arg(MessageText::number(amount), MessageText::name(name)),
        paymentById(ctx, paymentId));
}

// The gate of the deleting route. deletePayment does not repeat the role check, so the route has
// to keep this gate.
void refuseEmployeeDeleting(const Caller &caller)
{
    if (caller.role == AdminRole::employee)
        throw ApiError(403, u"Only a head or a manager can delete payments."_s);
}

// Does the same test as refuseEmployeeDeleting; a gate is handed only the caller, so the wording
// for each action needs its own function.
void refuseEmployeeRestoring(const Caller &caller)
{
    if (caller.role == AdminRole::employee)
        throw ApiError(403, u"Only a head or a manager can restore payments."_s);
}

// Searches within the caller's organisation, so another organisation's payment id gets the same
// 404 as an unknown one. The ledger is passed in so that the lookup runs on the same transaction
// as the change that follows.
CreditLedger::StoredPayment requirePayment(RouteContext &ctx, CreditLedger &credit, qint64 paymentId)
{
    const auto payment = credit.findPayment(ctx.caller().orgId, paymentId);
    if (!payment)
        throw ApiError(404, u"Payment not found."_s);
    return *payment;
}

// The payment is marked rather than erased: its row is read again for the reply, and
// restorePayment can bring it back.
ApiReply deletePayment(RouteContext &ctx)
{
    const qint64 paymentId = ctx.pathId(0);
    const Caller &caller = ctx.caller();
    const BodyReader body = ctx.body();
    // Kept as sent (trimmed), as a sale's.
    std::optional<QString> reason;
    // A null reason leaves the optional unset, while an empty string sets it to empty text; a head
    // may send either.
    if (!body.isNull(u"reason"_s)) {
        if (!body.object().value(u"reason"_s).isString())
            throw ApiError(400, u"Reason must be text."_s);
        reason = body.object().value(u"reason"_s).toString().trimmed();
        // Measured after trimming, so spaces around the text do not count towards the 500.
        if (BodyReader::length(*reason) > 500)
            throw ApiError(400, u"Reason must be at most 500 characters."_s);
    }
    // Only a head may leave the reason out. For others, three spaces are trimmed to empty text and
    // refused just like a missing reason.
    if (!caller.isHead() && (!reason || reason->isEmpty()))
        throw ApiError(400, u"Give a reason for deleting this payment."_s);
    Services &services = ctx.services();
    ctx.transaction([&](Transaction &transaction) {
        CreditLedger credit(transaction.db(), services.database.dialect());
        credit.removePayment(requirePayment(ctx, credit, paymentId), reason);
    });
    return ApiReply::done(200, u"Payment deleted."_s, paymentById(ctx, paymentId));
}

ApiReply restorePayment(RouteContext &ctx)
{
    const qint64 paymentId = ctx.pathId(0);
    ctx.body();
    Services &services = ctx.services();
    ctx.transaction([&](Transaction &transaction) {
        CreditLedger credit(transaction.db(), services.database.dialect());
        credit.restorePayment(requirePayment(ctx, credit, paymentId));
    });
    return ApiReply::done(200, u"Payment restored."_s, paymentById(ctx, paymentId));
}

ApiReply listPayments(RouteContext &ctx)
{
    // A request without the parameter yields an empty string here, which goes through the same
    // parse as a date that was sent.
    const auto day = BusinessClock::parseDayKey(ctx.request().query.queryItemValue(u"date"_s, QUrl::FullyDecoded));
    if (!day)
        throw ApiError(400, u"Date must be a date written YYYY-MM-DD."_s);
    // The query takes from inclusive and until exclusive, so a payment made exactly at the
    // boundary is listed under the later day only.
    const auto [from, until] = ctx.services().clock.dayBounds(*day);
    const Caller &caller = ctx.caller();
    // An employee sees those taken in their stores, and those they took themselves.
    const bool employee = caller.role == AdminRole::employee;
    // Brings two more placeholders, both for the caller's id. They follow the three of the main
    // condition, so they are bound last and under the same employee test.
    const QString filter =
        employee
            ? u" AND (p.admin_id = ? OR p.store_id IN (SELECT vm.store_id FROM admin_store vm WHERE vm.admin_id = ?))"_s
            : QString();
    // The id settles the order of payments with the same date, which keeps the list stable between
    // requests.
    Sql query(ctx.db(), paymentSelect() + u" WHERE p.org_id = ? AND p.date >= ? AND p.date < ?"_s + filter +
                            u" ORDER BY p.date, p.id"_s);
    query.bind(caller.orgId).bind(from).bind(until);
    if (employee)
        query.bind(caller.adminId).bind(caller.adminId);
    query.exec();
    const RecordWriter writer = ctx.writer();
    JsonStream list;
    list.beginArray();
    while (query.next())
        writePaymentRow(list, writer, query);
    list.endArray();
    return ApiReply::ok(list.take());
}

ApiReply customerLedger(RouteContext &ctx)
{
    const qint64 customerId = ctx.pathId(0);
    // This lookup is also the organisation check: ledger() below is given only the customer id, so
    // it must not be reached before this has succeeded.
    const QByteArray customer = customerRecord(ctx, customerId);
    if (customer.isEmpty())
        throw ApiError(404, u"Customer not found."_s);
    const CreditLedger::Ledger ledger = CreditLedger(ctx.db(), ctx.services().database.dialect()).ledger(customerId);
    const BusinessClock &clock = ctx.services().clock;
    using Kind = CreditLedger::Entry::Kind;
    JsonStream out;
    out.beginObject();
    out.key(u"customer");
    out.raw(customer);
    out.field(u"balance", CreditMath::amount(ledger.balance));
    out.key(u"entries");
    out.beginArray();
    for (const CreditLedger::Entry &entry : ledger.entries) {
        const bool sale = entry.kind == Kind::sale;
        out.beginObject();
        out.field(u"kind", sale ? u"sale"_s : u"payment"_s);
        out.field(u"id", entry.id);
        out.field(u"date", clock.toWire(entry.date));
        out.field(u"amount", CreditMath::amount(entry.amount));
        out.field(u"balance_after", CreditMath::amount(entry.balanceAfter));
        out.field(u"isDeleted", entry.deleted);
        out.field(u"note", entry.note);
        out.field(u"admin_name", entry.adminName);
        out.field(u"storeId", entry.storeId);
        out.field(u"store_name", entry.storeName);
        // The two kinds carry different fields, and those of the other kind are left out rather
        // than sent as null; clients go by kind. The prices, paid and balance here are written as
        // the entry holds them, without the CreditMath::amount step used above.
        if (sale) {
            out.field(u"item_name", entry.itemName);
            out.field(u"quantity", entry.quantity);
            out.field(u"unit_price", entry.unitPrice);
            out.field(u"total_price", entry.totalPrice);
            out.field(u"paid", entry.paid);
            out.field(u"balance", entry.balance);
        } else {
            out.field(u"deleteReason", entry.deleteReason);
        }
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return ApiReply::ok(out.take());
}

// Joins two reads in memory by customer id. The order of the reply is that of owing(), since the
// hash serves only for lookup.
ApiReply listCredit(RouteContext &ctx)
{
    const Caller &caller = ctx.caller();
    const std::vector<CreditLedger::Owing> owing =
        CreditLedger(ctx.db(), ctx.services().database.dialect()).owing(caller.orgId);
    // Holds finished JSON for each active customer, filled by one query instead of one per debt.
    QHash<qint64, QByteArray> customers;
    {
        Sql query(ctx.db(), u"SELECT "_s + RecordWriter::customerColumns(u"c"_s) +
                                u" FROM customer c WHERE c.org_id = ? AND c.is_active"_s);
        query.bind(caller.orgId).exec();
        const RecordWriter writer = ctx.writer();
        while (query.next())
            customers.insert(query.id(0),
                             RecordWriter::text([&](JsonStream &out) { writer.writeCustomer(out, query, 0); }));
    }
    const BusinessClock &clock = ctx.services().clock;
    JsonStream list;
    list.beginArray();
    for (const CreditLedger::Owing &debt : owing) {
        const auto customer = customers.constFind(debt.customerId);
        if (customer == customers.cend())
            continue; // deleted between the two reads
        list.beginObject();
        list.key(u"customer");
        list.raw(*customer);
        list.field(u"balance", CreditMath::amount(debt.balance));
        list.field(u"oldest_unpaid_date", clock.toWire(debt.oldestUnpaid));
        // The key is written in both cases, so a customer who has never paid gets an explicit
        // null.
        list.key(u"last_payment_date");
        if (debt.lastPayment)
            list.value(clock.toWire(*debt.lastPayment));
        else
            list.null();
        list.endObject();
    }
    list.endArray();
    return ApiReply::ok(list.take());
}
} // namespace

// The {} in a path is the id that handlers read with pathId(0). Recording has no gate because
// employees may do it; recordPayment applies their store rule itself.
void addCreditRoutes(Router &router)
{
    router.add("POST", u"/customers/{}/payments"_s, Router::Access::signedIn, recordPayment);
    router.add("GET", u"/customers/{}/ledger"_s, Router::Access::signedIn, customerLedger);
    router.add("GET", u"/credit"_s, Router::Access::signedIn, listCredit);
    router.add("GET", u"/payments"_s, Router::Access::signedIn, listPayments);
    router.add("PATCH", u"/payments/{}"_s, Router::Access::signedIn, deletePayment).gate = refuseEmployeeDeleting;
    router.add("PATCH", u"/payments/{}/undelete"_s, Router::Access::signedIn, restorePayment).gate =
        refuseEmployeeRestoring;
}
