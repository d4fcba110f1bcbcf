// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/domain/businessclock.h"
#include "server/domain/expenserecords.h"
#include "server/domain/overviewperiods.h"
#include "server/domain/refusal.h"
#include "server/domain/saleledger.h"
#include "server/domain/stockmath.h"

using namespace Qt::StringLiterals;

namespace {
// Answers the two analytics routes, which show a head the profit, cash and expenses per store over
// a range of days. Each handler first has the role and the two dates of the path checked, then
// caps the length of the range and cuts it into periods. One shared function turns these periods
// into the reply: it loads the expenses once for the whole range, asks the ledger for sales sums
// period by period, and streams one JSON element for each.
struct Span
{
    QDate start;
    QDate end;
};

// The role is tested before the dates, so a caller who is not a head gets 403 whatever the path
// holds. Both ends belong to the span, and equal dates pass as a single day.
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

/// Elements with live-sale sums per store (deleted sales count nowhere) and expense shares per store key.
ApiReply overview(RouteContext &ctx, const QList<OverviewPeriods::Period> &periods)
{
    const Caller &caller = ctx.caller();
    const BusinessClock &clock = ctx.services().clock;
    // The list must not be empty and must run in date order, or these two days would not enclose
    // every period.
    const QDate first = periods.constFirst().days.first;
    const QDate last = periods.constLast().days.last;

    const QSqlDatabase db = ctx.db();
    const QList<OverviewPeriods::ChargedExpense> expenses =
        ExpenseRecords::chargedBetween(db, caller.orgId, first, last);

    JsonStream elements;
    elements.beginArray();
    for (const OverviewPeriods::Period &period : periods) {
        // From the lower bound of the first day to the upper bound of the last, so a period of
        // many days takes one call.
        const auto sums = SaleLedger::sumsByStore(db, caller.orgId, clock.dayBounds(period.days.first).first,
                                                  clock.dayBounds(period.days.last).second);
        elements.beginObject();
        elements.field(u"key", period.key);
        elements.field(u"date", BusinessClock::dateToWire(period.days.first));
        elements.key(u"sales");
        elements.beginArray();
        for (const SaleLedger::StoreSums &store : sums) {
            elements.beginObject();
            elements.field(u"id", store.storeId);
            elements.field(u"profit", StockMath::r4(store.profit));
            elements.field(u"cash", StockMath::r4(store.cash));
            elements.endObject();
        }
        elements.endArray();
        elements.key(u"expenses");
        elements.beginArray();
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
    // daysTo() counts steps, so 1 is added to include both ends: 1 March to 1 May is 61 steps or
    // 62 days and passes, 2 May is refused.
    if (span.start.daysTo(span.end) + 1 > 62)
        throw ApiError(400, u"The range may cover at most 62 days."_s);
    return overview(ctx, OverviewPeriods::days(span.start, span.end));
}

ApiReply monthly(RouteContext &ctx)
{
    const Span span = readSpan(ctx);
    // The cap bounds the work of a request, since each period costs a sales lookup.
    if (OverviewPeriods::monthsBetween(span.start, span.end) > 26)
        throw ApiError(400, u"The range may cover at most 26 months."_s);
    return overview(ctx, OverviewPeriods::months(span.start, span.end));
}
} // namespace

void addOverviewRoutes(Router &router)
{
    // Any signed-in caller gets through here; readSpan() narrows that to heads.
    router.add("GET", u"/overview/weekly/{}/{}"_s, Router::Access::signedIn, weekly);
    router.add("GET", u"/overview/monthly/{}/{}"_s, Router::Access::signedIn, monthly);
}
