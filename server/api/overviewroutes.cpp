// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/db/sql.h"
#include "server/domain/businessclock.h"
#include "server/domain/overviewperiods.h"
#include "server/domain/refusal.h"
#include "server/domain/stockmath.h"

using namespace Qt::StringLiterals;

namespace {
// Serves the two analytics requests, which report sales profit and cash per store and expense
// amounts per store key for a run of periods. weekly() and monthly() each read the range with
// readSpan(), cap its length and have OverviewPeriods cut it into periods. Both then hand over to
// overview(), which loads the expenses of the whole range once, runs one sales query per period
// and streams the JSON array. Refusals leave as ApiError before the database is queried here.
struct Span
{
    QDate start;
    QDate end;
};

// Captures 0 and 1 are the two {} places of the route. The role is checked before the dates are
// parsed, so a caller who is not a head gets 403 even with a malformed date. Equal dates pass and
// make a one-day span.
Span readSpan(const RouteContext &ctx)
{
    if (!ctx.caller().isHead())
        throw ApiError(403, u"Only a head can see the analytics."_s);
    const auto start = BusinessClock::parseDayKey(ctx.request().captures.value(0));
    if (!start)
        throw ApiError(400, u"Start date must be a date written YYYY-MM-DD."_s);
    const auto end = BusinessClock::parseDayKey(ctx.request().captures.value(1));
    if (!end)
        throw ApiError(400, u"End date must be a date written YYYY-MM-DD."_s);
    if (*start > *end)
        throw ApiError(400, u"The start date must not be after the end date."_s);
    return {*start, *end};
}

// Takes the column as a date or as text. Text is cut to ten characters first, so
// "2024-03-05T00:00:00" still reads as 5 March; text that does not parse gives an invalid QDate.
QDate dateOf(const Sql &row, int column)
{
    const QVariant value = row.value(column);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

/// Elements with live-sale sums per store (deleted sales count nowhere) and expense shares per store key.
ApiReply overview(RouteContext &ctx, const QList<OverviewPeriods::Period> &periods)
{
    const Caller &caller = ctx.caller();
    const BusinessClock &clock = ctx.services().clock;
    // The list must not be empty and must run from the oldest period to the newest, since its two
    // ends give the range for the expense query.
    const QDate first = periods.constFirst().days.first;
    const QDate last = periods.constLast().days.last;

    QList<OverviewPeriods::ChargedExpense> expenses;
    Sql charged(ctx.db(), u"SELECT store_id, amount, period, start_date, end_date, recurring FROM expense "
                          "WHERE org_id = ? AND start_date <= ? AND (end_date IS NULL OR end_date >= ?)"_s);
    // The binds are crossed on purpose: an expense overlaps the range if it starts by the last day
    // and ends on or after the first. For 1 to 31 March, one begun on 10 February without an end
    // is loaded, one ended on 28 February is not.
    charged.bind(caller.orgId).bind(last.toString(Qt::ISODate)).bind(first.toString(Qt::ISODate)).exec();
    while (charged.next()) {
        OverviewPeriods::ChargedExpense e;
        // An expense without a store is kept under key 0.
        e.storeKey = charged.isNull(0) ? 0 : charged.id(0);
        e.expense.amount = charged.real(1);
        e.expense.period = enumFromLabel<ExpensePeriod>(charged.text(2)).value_or(ExpensePeriod::daily);
        e.expense.start = dateOf(charged, 3);
        if (!charged.isNull(4))
            e.expense.end = dateOf(charged, 4);
        e.expense.recurring = charged.flag(5);
        expenses.append(e);
    }

    JsonStream elements;
    elements.beginArray();
    for (const OverviewPeriods::Period &period : periods) {
        Sql sales(ctx.db(),
                  u"SELECT store_id, SUM(total_profit), SUM(total_price) FROM sale WHERE org_id = ? AND date >= ? "
                  "AND date < ? AND NOT is_deleted GROUP BY store_id ORDER BY store_id"_s);
        // The upper bound is exclusive in the query, so the end bound of the last day is passed
        // and sales late on that day still count.
        sales.bind(caller.orgId)
            .bind(clock.dayBounds(period.days.first).first)
            .bind(clock.dayBounds(period.days.last).second);
        sales.exec();
        elements.beginObject();
        elements.field(u"key", period.key);
        elements.field(u"date", BusinessClock::dateToWire(period.days.first));
        elements.key(u"sales");
        elements.beginArray();
        while (sales.next()) {
            elements.beginObject();
            elements.field(u"id", sales.id(0));
            elements.field(u"profit", StockMath::r4(sales.real(1)));
            elements.field(u"cash", StockMath::r4(sales.real(2)));
            elements.endObject();
        }
        elements.endArray();
        elements.key(u"expenses");
        elements.beginArray();
        // The full expense list goes in for every period; period.days selects what that period is
        // charged.
        for (const auto &[key, amount] : OverviewPeriods::expenseSums(expenses, period.days)) {
            elements.beginObject();
            elements.field(u"id", key);
            elements.field(u"amount", amount);
            elements.endObject();
        }
        elements.endArray();
        elements.endObject();
    }
    elements.endArray();
    return ApiReply::ok(elements.take());
}

ApiReply weekly(RouteContext &ctx)
{
    const Span span = readSpan(ctx);
    // daysTo() leaves out the first day, hence the + 1: 1 January to 3 March of a common year is
    // 61 + 1 = 62 days and passes, 4 March is refused.
    if (span.start.daysTo(span.end) + 1 > 62)
        throw ApiError(400, u"The range may cover at most 62 days."_s);
    return overview(ctx, OverviewPeriods::days(span.start, span.end));
}

ApiReply monthly(RouteContext &ctx)
{
    const Span span = readSpan(ctx);
    if (OverviewPeriods::monthsBetween(span.start, span.end) > 26)
        throw ApiError(400, u"The range may cover at most 26 months."_s);
    return overview(ctx, OverviewPeriods::months(span.start, span.end));
}
} // namespace

// Access::signedIn does not ask for a head; that check happens in readSpan(), so a new route here
// needs it too.
void addOverviewRoutes(Router &router)
{
    router.add("GET", u"/overview/weekly/{}/{}"_s, Router::Access::signedIn, weekly);
    router.add("GET", u"/overview/monthly/{}/{}"_s, Router::Access::signedIn, monthly);
}
