// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/wirekeys.h"
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/expenserecords.h"
#include "server/domain/expenseshare.h"
#include "server/domain/messagetext.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"

#include <QRegularExpression>

#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Serves the expense endpoints: four that change a record and three that list a day, a month or a
// year. A change validates the body first, then checks the caller's rights and writes in one
// transaction, and where a record remains it is read back through expenseById() for the answer.
// The lists share listExpenses(), which lets SQL pick candidate rows and ExpenseShare decide what
// part of an amount falls in the range. Both paths read rows by the column positions of
// expenseSelect(). This constant is the number of its own columns, 0 to 11, after which the
// store's columns begin.
constexpr int expenseWidth = 12;

/// The expense columns, then its store (null for the whole organisation) and its recorder.
QString expenseSelect()
{
    // The order is a contract: shareInput() and writeExpenseRow() read by index, so a column added
    // before the store's moves the later indexes and expenseWidth. The store is a LEFT JOIN
    // because an expense of the whole organisation has none and would otherwise vanish from the
    // result.
    return u"SELECT e.id, e.reason, e.amount, e.period, e.start_date, e.end_date, e.created_at, e.store_id, "
           u"e.admin_id, e.org_id, "
           "e.recurring, e.updated_at, "_s +
           RecordWriter::storeColumns(u"s"_s) + u", "_s + RecordWriter::adminColumns(u"a"_s) +
           u" FROM expense e LEFT JOIN store s ON s.id = e.store_id JOIN admin a ON a.id = e.admin_id"_s;
}

// Picks from an expenseSelect() row what the share calculation needs. A period label that is not
// recognised counts as daily, and a null end date leaves `end` unset, meaning the expense is still
// open.
ExpenseShare::Expense shareInput(const Sql &row)
{
    ExpenseShare::Expense e;
    e.amount = row.real(2);
    e.period = enumFromLabel<ExpensePeriod>(row.text(3)).value_or(ExpensePeriod::daily);
    e.start = ExpenseRecords::dateOf(row, 4);
    if (!row.isNull(5))
        e.end = ExpenseRecords::dateOf(row, 5);
    e.recurring = row.flag(10);
    return e;
}

/// The Expense record with `store` and `admin`; `amount` is its own or, in a list, its share.
/// Keys come from the wire's table in its order, one value each.
void writeExpenseRow(JsonStream &out, const RecordWriter &writer, const Sql &row, double amount)
{
    // Each key() call takes the next name from the table, so the calls must stay in the table's
    // order and number twelve. Leaving out one value or swapping two would put the values after it
    // under the wrong names without an error.
    std::size_t next = 0;
    const auto key = [&] { out.key(QString(WireKeys::expense[next++])); };
    out.beginObject();
    key();
    out.value(row.id(0)); // id
    key();
    out.value(row.text(1)); // reason
    key();
    out.value(amount); // amount
    key();
    out.value(row.text(3)); // period
    key();
    out.value(BusinessClock::dateToWire(ExpenseRecords::dateOf(row, 4))); // start_date
    key();
    if (row.isNull(5)) // end_date
        out.null();
    else
        out.value(BusinessClock::dateToWire(ExpenseRecords::dateOf(row, 5)));
    key();
    writer.writeTime(out, row, 6); // created_at
    key();
    out.value(row.optionalId(7)); // store_id
    key();
    out.value(row.id(8)); // admin_id
    key();
    out.value(row.id(9)); // orgId
    key();
    // The joined columns are found by offset: the store's start at 12, and the admin's follow
    // after storeWidth more.
    writer.writeStore(out, row, expenseWidth); // store
    key();
    writer.writeAdmin(out, row, expenseWidth + RecordWriter::storeWidth); // admin
    out.endObject();
}

// Shows the record with its full amount, not a share. The result is empty when no row has this id.
// Callers run it after their transaction, so it reads what was saved.
QByteArray expenseById(const RouteContext &ctx, qint64 id)
{
    Sql query(ctx.db(), expenseSelect() + u" WHERE e.id = ?"_s);
    query.bind(id).exec();
    if (!query.next())
        return {};
    const RecordWriter writer = ctx.writer();
    return RecordWriter::text([&](JsonStream &out) { writeExpenseRow(out, writer, query, query.real(2)); });
}

// Gate of the routes that change expenses. It looks at the role alone; whether a manager may touch
// a given store or expense is checked by ExpenseRecords inside the transaction.
void refuseEmployee(const Caller &caller)
{
    if (caller.role == AdminRole::employee)
        throw ApiError(403, u"Only a head or a manager can manage expenses."_s);
}

// Separates a null field ("is required") from one that is present but unusable. A value that is
// not a string, such as a number, gets the format message; spaces around the date are accepted.
QDate requireDay(const BodyReader &body, const QString &key)
{
    if (body.isNull(key))
        throw ApiError(400, BodyReader::labelOf(key) + u" is required."_s);
    const QJsonValue value = body.object().value(key);
    const auto day = value.isString() ? BusinessClock::parseDayKey(value.toString().trimmed()) : std::nullopt;
    if (!day)
        throw ApiError(400, BodyReader::labelOf(key) + u" must be a date written YYYY-MM-DD."_s);
    return *day;
}

// The body is checked in full before the transaction opens, so a malformed request does no
// database writing. A period left out means daily, and without an end date the expense is stored
// open.
ApiReply addExpense(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const QString reason = body.requireText(u"reason"_s, 200);
    const double amount = body.requireNumber(u"amount"_s, BodyReader::Sign::positive, 1e12);
    const ExpensePeriod period = body.optionalEnum<ExpensePeriod>(u"period"_s).value_or(ExpensePeriod::daily);
    const QDate start = requireDay(body, u"start_date"_s);
    const std::optional<qint64> storeId = body.optionalId(u"store_id"_s);
    std::optional<QDate> end;
    if (!body.isNull(u"end_date"_s)) {
        end = requireDay(body, u"end_date"_s);
        // Equal dates pass, which gives an expense of a single day.
        if (*end < start)
            throw ApiError(400, u"End date must not be before the start date."_s);
    }
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    // The right to charge the store is checked in the same transaction as the insert, so the two
    // cannot be separated by a change of rights. The value returned by the lambda, the new id,
    // comes out of ctx.transaction().
    const qint64 id = ctx.transaction([&](Transaction &transaction) {
        ExpenseRecords::requireChargeable(transaction.db(), caller, storeId);
        return ExpenseRecords::add(transaction.db(), caller, {storeId, reason, amount, period, start, end},
                                   services.clock.nowUtc());
    });
    return ApiReply::done(201, u"Expense '%1' added."_s.arg(MessageText::name(reason)), expenseById(ctx, id));
}

// A partial update: fields not sent stay unset and are passed on that way, except the reason,
// which is filled from the stored record. The start and end dates are not read here, so an edit
// cannot move them.
ApiReply editExpense(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    const BodyReader body = ctx.body();
    std::optional<QString> reason;
    if (body.has(u"reason"_s))
        reason = body.requireText(u"reason"_s, 200);
    std::optional<double> amount;
    if (body.has(u"amount"_s))
        amount = body.requireNumber(u"amount"_s, BodyReader::Sign::positive, 1e12);
    const std::optional<ExpensePeriod> period = body.optionalEnum<ExpensePeriod>(u"period"_s);
    // The edit form sends a null store whenever none is picked again: null keeps the store.
    const std::optional<qint64> storeId = body.optionalId(u"store_id"_s);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    QString finalReason;
    ctx.transaction([&](Transaction &transaction) {
        // Rights over the expense as it stands come first; a new store then needs its own check,
        // as managing an expense does not by itself allow charging it elsewhere.
        const ExpenseRecords::Stored current = ExpenseRecords::requireManageable(transaction.db(), caller, id);
        if (storeId)
            ExpenseRecords::requireChargeable(transaction.db(), caller, storeId);
        // Declared outside the transaction because the message needs it afterwards, whether the
        // reason was changed or kept.
        finalReason = reason.value_or(current.reason);
        ExpenseRecords::edit(transaction.db(), id, {finalReason, amount, period, storeId}, services.clock.nowUtc());
    });
    return ApiReply::done(200, u"Expense '%1' updated."_s.arg(MessageText::name(finalReason)), expenseById(ctx, id));
}

ApiReply stopExpense(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    ctx.body();
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    QString reason;
    ctx.transaction([&](Transaction &transaction) {
        const ExpenseRecords::Stored current = ExpenseRecords::requireManageable(transaction.db(), caller, id);
        // Tested before the end date, so a one-time expense gets 422 even if it has an end.
        if (!current.recurring)
            throw ApiError(422, u"A one-time expense cannot be stopped."_s);
        if (current.hasEnd)
            throw ApiError(409, u"This expense is already stopped."_s);
        reason = current.reason;
        // An expense that has not begun ends on its start day: one starting on the 10th and
        // stopped on the 1st ends on the 10th. This keeps the end from falling before the start,
        // the rule addExpense() enforces.
        const QDate end = std::max(services.clock.today(), current.start);
        ExpenseRecords::stop(transaction.db(), id, end, services.clock.nowUtc());
    });
    return ApiReply::done(200, u"Expense '%1' stopped."_s.arg(MessageText::name(reason)), expenseById(ctx, id));
}

ApiReply deleteExpense(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    QString reason;
    ctx.transaction([&](Transaction &transaction) {
        // The reason is taken before the row goes, since the message needs it and nothing can be
        // read back later.
        reason = ExpenseRecords::requireManageable(transaction.db(), ctx.caller(), id).reason;
        ExpenseRecords::remove(transaction.db(), id);
    });
    return ApiReply::done(200, u"Expense '%1' deleted."_s.arg(MessageText::name(reason)));
}

/// The expenses of `range` the caller may see, grouped by store key ("0" first, then by store id),
/// each with its share as `amount`.
ApiReply listExpenses(RouteContext &ctx, const ExpenseShare::Range &range)
{
    const Caller &caller = ctx.caller();
    // The list routes have no gate, so employees arrive here and get an empty object instead of a
    // 403.
    if (caller.role == AdminRole::employee)
        return ApiReply::ok("{}");
    QString filter;
    // An expense without a store fails this test, because NULL IN (...) is not true in SQL;
    // managers therefore do not see those of the whole organisation.
    if (!caller.isHead())
        filter = u" AND e.store_id IN (SELECT m.store_id FROM admin_store m WHERE m.admin_id = ?)"_s;
    // A coarse choice: rows that start by the last day and are open, end on or after the first
    // day, or start on or after it. Whether a row really counts is settled by
    // ExpenseShare::share() below.
    Sql query(ctx.db(), expenseSelect() +
                            u" WHERE e.org_id = ? AND e.start_date <= ? AND (e.end_date IS NULL OR e.end_date >= ? OR "
                            "e.start_date >= ?)"_s +
                            filter + u" ORDER BY e.start_date, e.id"_s);
    // Binding follows the placeholders from left to right. The first day is bound twice, and the
    // manager's id comes last because the filter is appended at the end.
    query.bind(caller.orgId)
        .bind(range.last.toString(Qt::ISODate))
        .bind(range.first.toString(Qt::ISODate))
        .bind(range.first.toString(Qt::ISODate));
    if (!caller.isHead())
        query.bind(caller.adminId);
    query.exec();
    const RecordWriter writer = ctx.writer();
    // A sorted map, so the groups come out in ascending key order whatever order the rows arrive
    // in.
    std::map<qint64, JsonStream> byStore;
    while (query.next()) {
        const auto share = ExpenseShare::share(shareInput(query), range);
        // Skipped before the map is touched: byStore[key] creates the group, so a store whose rows
        // have no share gets no empty list.
        if (!share)
            continue;
        const qint64 key = query.isNull(7) ? 0 : query.id(7);
        writeExpenseRow(byStore[key], writer, query, *share);
    }
    JsonStream groups;
    groups.beginObject();
    for (auto &[key, list] : byStore) {
        groups.key(QString::number(key));
        groups.beginArray();
        // Each stream holds the objects of one store without brackets; the array around them is
        // written here.
        groups.raw(list.take());
        groups.endArray();
    }
    groups.endObject();
    return ApiReply::ok(groups.take());
}

ApiReply dailyExpenses(RouteContext &ctx)
{
    const auto day = BusinessClock::parseDayKey(ctx.request().captures.value(0));
    if (!day)
        throw ApiError(400, u"Date must be a date written YYYY-MM-DD."_s);
    return listExpenses(ctx, ExpenseShare::day(*day));
}

ApiReply monthlyExpenses(RouteContext &ctx)
{
    static const QRegularExpression form(u"^(\\d{4})-(\\d{2})$"_s);
    const auto match = form.match(ctx.request().captures.value(0));
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    // The pattern checks the shape and this line the values: "2024-13" matches but is refused for
    // its month. Without a match the captures convert to 0, so reading them first does no harm.
    if (!match.hasMatch() || year < 2000 || year > 2099 || month < 1 || month > 12)
        throw ApiError(400, u"Date must be a date written YYYY-MM."_s);
    return listExpenses(ctx, ExpenseShare::month(year, month));
}

ApiReply yearlyExpenses(RouteContext &ctx)
{
    static const QRegularExpression form(u"^(\\d{4})$"_s);
    const auto match = form.match(ctx.request().captures.value(0));
    const int year = match.captured(1).toInt();
    if (!match.hasMatch() || year < 2000 || year > 2099)
        throw ApiError(400, u"Date must be a date written YYYY."_s);
    return listExpenses(ctx, ExpenseShare::year(year));
}
} // namespace

// add() returns the route, on which the gate is set. The lists go without one because
// listExpenses() handles the employee role itself. The "{}" parts become the captures that
// pathId(0) and the list handlers read.
void addExpenseRoutes(Router &router)
{
    router.add("POST", u"/expenses"_s, Router::Access::signedIn, addExpense).gate = refuseEmployee;
    router.add("PATCH", u"/expenses/{}"_s, Router::Access::signedIn, editExpense).gate = refuseEmployee;
    router.add("PATCH", u"/expenses/{}/stop"_s, Router::Access::signedIn, stopExpense).gate = refuseEmployee;
    router.add("DELETE", u"/expenses/{}"_s, Router::Access::signedIn, deleteExpense).gate = refuseEmployee;
    router.add("GET", u"/expenses/daily/{}"_s, Router::Access::signedIn, dailyExpenses);
    router.add("GET", u"/expenses/monthly/{}"_s, Router::Access::signedIn, monthlyExpenses);
    router.add("GET", u"/expenses/yearly/{}"_s, Router::Access::signedIn, yearlyExpenses);
}
