// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/db/dberror.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/cashupledger.h"
#include "server/domain/creditmath.h"
#include "server/domain/messagetext.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// Answers the cash-up requests: a day's expected figures, recording a count, correcting it, and
// listing a range of days. Handlers check the input first, then the store and the caller's rights
// to it, and leave the bookkeeping to CashUpLedger. Both changes run in a transaction, and the
// record in their reply is read back after it. One select and one writer serve all replies that
// carry cash-ups, tied together by column position. Days are QDate in the code and ISO text in the
// queries, and a day column may come back as either.
QDate dayOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate()
                                              : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

/// A day key of the query, or `fallback` when the key is absent.
QDate queryDay(const RouteContext &ctx, const QString &key, const QString &label, std::optional<QDate> fallback = {})
{
    const QUrlQuery &query = ctx.request().query;
    // The fallback is for an absent key only. A key that is present but empty is parsed like other
    // text, and so is an absent key without a fallback.
    if (!query.hasQueryItem(key) && fallback)
        return *fallback;
    const auto day = BusinessClock::parseDayKey(query.queryItemValue(key, QUrl::FullyDecoded));
    if (!day)
        throw ApiError(400, u"%1 must be a date written YYYY-MM-DD."_s.arg(label));
    return *day;
}

// writeCashUps() reads these columns by position, 0 for the id to 13 for the store's name, so a
// new column belongs at the end. The seller's full name is one column, number 10.
const QString cashUpSelect =
    u"SELECT c.id, c.day, c.expected, c.counted, c.difference, c.note, c.created_at, c.updated_at, c.store_id, "
    "c.admin_id, a.first_name || ' ' || a.last_name, c.recorded_by_id, c.org_id, s.name FROM cashup c "
    "JOIN admin a ON a.id = c.admin_id JOIN store s ON s.id = c.store_id"_s;

/// Writes the cash-up rows of `query` (cashUpSelect), each with its corrections, oldest first.
void writeCashUps(JsonStream &out, const RouteContext &ctx, Sql &query, bool asList)
{
    const RecordWriter writer = ctx.writer();
    // Prepared once and run again for each cash-up with its id. The id in the sort order settles
    // corrections made at the same time.
    Sql corrections(ctx.db(), u"SELECT id, reason, expected_before, expected, counted_before, counted, note_before, "
                              "note, admin_id, admin_name, created_at FROM cashup_correction WHERE cashup_id = ? "
                              "ORDER BY created_at, id"_s);
    // Without the list the bare object is written, and nothing at all when the query finds no row.
    if (asList)
        out.beginArray();
    while (query.next()) {
        out.beginObject();
        out.field(u"id", query.id(0));
        out.field(u"date", BusinessClock::dateToWire(dayOf(query.value(1))));
        out.field(u"expected", query.real(2));
        out.field(u"counted", query.real(3));
        out.field(u"difference", query.real(4));
        out.key(u"note");
        // A missing note goes out as null, not as empty text.
        query.isNull(5) ? out.null() : out.value(query.text(5));
        out.key(u"created_at");
        writer.writeTime(out, query, 6);
        out.key(u"updated_at");
        writer.writeTime(out, query, 7);
        out.field(u"storeId", query.id(8));
        out.field(u"store_name", query.text(13));
        out.field(u"adminId", query.id(9));
        out.field(u"admin_name", query.text(10));
        out.field(u"recordedById", query.id(11));
        out.field(u"orgId", query.id(12));
        out.key(u"corrections");
        out.beginArray();
        // Bound to the cash-up being written, so its corrections must be read to the end before
        // the outer query moves on.
        corrections.bind(query.id(0)).exec();
        while (corrections.next()) {
            out.beginObject();
            out.field(u"id", corrections.id(0));
            out.field(u"reason", corrections.text(1));
            out.field(u"expected_before", corrections.real(2));
            out.field(u"expected", corrections.real(3));
            out.field(u"counted_before", corrections.real(4));
            out.field(u"counted", corrections.real(5));
            out.key(u"note_before");
            corrections.isNull(6) ? out.null() : out.value(corrections.text(6));
            out.key(u"note");
            corrections.isNull(7) ? out.null() : out.value(corrections.text(7));
            out.field(u"adminId", corrections.id(8));
            out.field(u"admin_name", corrections.text(9));
            out.key(u"created_at");
            writer.writeTime(out, corrections, 10);
            out.endObject();
        }
        out.endArray();
        out.endObject();
    }
    if (asList)
        out.endArray();
}

// Looks up by id alone, without the organisation. Callers pass an id they have just created or
// have found under the caller's organisation; a new caller must do the same.
QByteArray cashUpRecord(const RouteContext &ctx, qint64 id)
{
    Sql query(ctx.db(), cashUpSelect + u" WHERE c.id = ?"_s);
    query.bind(id).exec();
    JsonStream out;
    writeCashUps(out, ctx, query, false);
    return out.take();
}

/// The figures of a day for the cash-up page: each seller's takings in the
/// store, and their cash-up when it is recorded.
ApiReply expectedFigures(RouteContext &ctx)
{
    const Caller &caller = ctx.caller();
    const QDate day = queryDay(ctx, u"date"_s, u"Date"_s);
    bool idRead = false;
    const qint64 storeId = ctx.request().query.queryItemValue(u"store_id"_s).toLongLong(&idRead);
    // An absent, unreadable, zero or negative id ends in the same message.
    if (!idRead || storeId <= 0)
        throw ApiError(400, u"Choose a store."_s);
    const QSqlDatabase db = ctx.db();
    // The store is looked up under the caller's organisation, and the right to act on it tested,
    // before figures are read.
    const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, storeId);
    OrgRecords::requireActsOn(caller, store);
    // An employee counts their own drawer only.
    const bool employee = caller.role == AdminRole::employee;
    // The last argument narrows the takings to one seller. Heads and managers pass nothing there
    // and get the whole store.
    std::map<qint64, CashUpLedger::Takings> takings =
        CashUpLedger(db, ctx.services().clock)
            .takings(caller.orgId, storeId, day, employee ? std::optional(caller.adminId) : std::nullopt);
    // An employee who took nothing that day still gets a row with their name, so they can count an
    // empty drawer.
    if (employee && takings.find(caller.adminId) == takings.end())
        takings[caller.adminId].adminName = caller.fullName();

    // Finished JSON of each cash-up by seller id, put into the seller's row further down.
    QHash<qint64, QByteArray> cashUps;
    {
        // The employee's condition adds a fourth placeholder, filled by the bind under the same
        // test below. The two must change together.
        Sql ids(db, u"SELECT c.id, c.admin_id, a.first_name || ' ' || a.last_name FROM cashup c JOIN admin a ON "
                    "a.id = c.admin_id WHERE c.org_id = ? AND c.store_id = ? AND c.day = ?"_s +
                        (employee ? u" AND c.admin_id = ?"_s : QString()));
        ids.bind(caller.orgId).bind(storeId).bind(day.toString(Qt::ISODate));
        if (employee)
            ids.bind(caller.adminId);
        ids.exec();
        while (ids.next()) {
            // One entry for a seller is enough, since recording refuses a second cash-up for the
            // same store, seller and day.
            cashUps.insert(ids.id(1), cashUpRecord(ctx, ids.id(0)));
            // A seller whose sales of the day were all deleted keeps their cash-up in the list.
            if (takings.find(ids.id(1)) == takings.end())
                takings[ids.id(1)].adminName = ids.text(2);
        }
    }
    // The map is ordered by id, so its rows are copied to be put in order of name.
    std::vector<std::pair<qint64, CashUpLedger::Takings>> sellers(takings.begin(), takings.end());
    // Ignores case, and being stable it leaves equal names in order of id: 4 "Bo", 7 "anna", 9
    // "Anna" come out as 7, 9, 4.
    std::stable_sort(sellers.begin(), sellers.end(), [](const auto &a, const auto &b) {
        return a.second.adminName.toCaseFolded() < b.second.adminName.toCaseFolded();
    });
    JsonStream out;
    out.beginArray();
    for (const auto &[adminId, figures] : sellers) {
        out.beginObject();
        out.field(u"adminId", adminId);
        out.field(u"admin_name", figures.adminName);
        out.field(u"sales_cash", CreditMath::amount(figures.sales));
        out.field(u"payments", CreditMath::amount(figures.payments));
        out.field(u"expected", CreditMath::amount(figures.expected()));
        out.key(u"cashup");
        // A seller without a cash-up has no entry, and value() then gives an empty array.
        out.rawOrNull(cashUps.value(adminId));
        out.endObject();
    }
    out.endArray();
    return ApiReply::ok(out.take());
}

ApiReply recordCashUp(RouteContext &ctx)
{
    const Caller &caller = ctx.caller();
    const BodyReader body = ctx.body();
    const qint64 storeId = body.requireId(u"store_id"_s);
    // Without admin_id the cash-up is the caller's own.
    const qint64 sellerId = body.optionalId(u"admin_id"_s).value_or(caller.adminId);
    const double counted = body.requireNumber(u"counted"_s, BodyReader::Sign::nonNegative, 1e12);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    const BusinessClock &clock = ctx.services().clock;
    QDate day = clock.today();
    // Absent and null both mean today. A value that is not text gets the same message as a
    // malformed date.
    if (!body.isNull(u"date"_s)) {
        const QJsonValue value = body.object().value(u"date"_s);
        const auto named = value.isString() ? BusinessClock::parseDayKey(value.toString().trimmed()) : std::nullopt;
        if (!named)
            throw ApiError(400, u"Date must be a date written YYYY-MM-DD."_s);
        day = *named;
    }
    // Needs only the body and the caller, so it is refused before the transaction starts.
    if (caller.role == AdminRole::employee && sellerId != caller.adminId)
        throw ApiError(403, u"You can record only your own cash-up."_s);
    // Declared out here because the catch block and the reply need the names after the
    // transaction's function has ended.
    QString sellerName;
    QString storeName;
    const qint64 id = [&] {
        try {
            return ctx.transaction([&](Transaction &transaction) {
                const QSqlDatabase &db = transaction.db();
                const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, storeId);
                const OrgRecords::Admin seller = OrgRecords::requireAdmin(db, caller.orgId, sellerId);
                OrgRecords::requireActsOn(caller, store);
                // Filled before the insert, so that the message for a unique violation can name
                // both.
                storeName = store.name;
                sellerName = seller.fullName();
                // Today itself is allowed.
                if (day > clock.today())
                    throw ApiError(422, u"A cash-up cannot be dated after today."_s);
                Sql taken(db, u"SELECT 1 FROM cashup WHERE store_id = ? AND admin_id = ? AND day = ?"_s);
                // Catches the ordinary duplicate before anything is written. Two requests at the
                // same moment can both pass it, and the catch below turns the loser's error into
                // the same 409.
                if (taken.bind(storeId).bind(sellerId).bind(day.toString(Qt::ISODate)).exec().next())
                    throw ApiError(409, CashUpLedger::alreadyText(sellerName, storeName, day));
                // The seller and the caller go in separately: a manager may record the count of
                // someone else's drawer.
                return CashUpLedger(db, clock).record(
                    {caller.orgId, storeId, sellerId, sellerName, day, counted, note, caller.adminId}, clock.nowUtc());
            });
        } catch (const DbError &error) {
            // Recorded by another request between this one's check and its insert.
            if (error.isUniqueViolation())
                throw ApiError(409, CashUpLedger::alreadyText(sellerName, storeName, day));
            throw;
        }
    }();
    return ApiReply::done(
        201, u"Cash-up of %1 in '%2' recorded."_s.arg(MessageText::name(sellerName), MessageText::name(storeName)),
        cashUpRecord(ctx, id));
}

ApiReply correctCashUp(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    const Caller &caller = ctx.caller();
    const BodyReader body = ctx.body();
    CashUpLedger::Correction correction;
    correction.counted = body.optionalNumber(u"counted"_s, BodyReader::Sign::nonNegative, 1e12);
    // A note sent as null or blank reads as nothing, just like one not sent. This flag keeps the
    // two apart, so a note can be cleared on purpose.
    correction.setNote = body.has(u"note"_s);
    correction.note = body.optionalText(u"note"_s, 1000);
    // Read as optional so that an absent, null or blank reason gets the sentence below instead of
    // the general "is required".
    const std::optional<QString> reason = body.optionalText(u"reason"_s, 500);
    if (!reason)
        throw ApiError(400, u"Give a reason for the correction."_s);
    correction.reason = *reason;
    correction.adminId = caller.adminId;
    correction.adminName = caller.fullName();
    Services &services = ctx.services();
    ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const CashUpLedger ledger(db, services.clock);
        // Read inside the transaction with the locking clause, because the correction starts from
        // the figures found here and another one must not slip in between.
        const auto cashUp = ledger.find(caller.orgId, id, services.database.forUpdate());
        if (!cashUp)
            throw ApiError(404, u"Cash-up not found."_s);
        // The store comes from the stored cash-up, not from the request, so this right can be
        // tested only after the lookup.
        OrgRecords::requireActsOn(caller, OrgRecords::requireStore(db, caller.orgId, cashUp->storeId));
        ledger.correct(*cashUp, correction, caller.orgId, services.clock.nowUtc());
    });
    // Read after the transaction, so the reply already lists the new correction.
    return ApiReply::done(200, u"Cash-up corrected."_s, cashUpRecord(ctx, id));
}

/// The organisation's cash-ups of a range of days, the last 30 by default.
ApiReply listCashUps(RouteContext &ctx)
{
    const Caller &caller = ctx.caller();
    const QDate today = ctx.services().clock.today();
    // The end is read first because the default start is counted back from it.
    const QDate end = queryDay(ctx, u"end"_s, u"End date"_s, today);
    // Both ends count, so 29 days back makes 30: an end of 30 June starts on 1 June.
    const QDate start = queryDay(ctx, u"start"_s, u"Start date"_s, end.addDays(-29));
    if (start > end)
        throw ApiError(400, u"The start date must not be after the end date."_s);
    // daysTo() leaves out one end. 1 July to 30 September is 91 by it but covers 92 days and
    // passes; an end of 1 October is refused.
    if (start.daysTo(end) >= 92)
        throw ApiError(400, u"The range may cover at most 92 days."_s);
    // Newest day first; within a day the store and seller ids fix the order.
    Sql query(ctx.db(), cashUpSelect + u" WHERE c.org_id = ? AND c.day >= ? AND c.day <= ? "
                                       "ORDER BY c.day DESC, c.store_id, c.admin_id"_s);
    query.bind(caller.orgId).bind(start.toString(Qt::ISODate)).bind(end.toString(Qt::ISODate)).exec();
    JsonStream out;
    writeCashUps(out, ctx, query, true);
    return ApiReply::ok(out.take());
}

// correctCashUp() does not test the role itself, only the right to the store, so its route depends
// on this gate.
void requireHeadOrManager(const Caller &caller)
{
    if (caller.role == AdminRole::employee)
        throw ApiError(403, u"Only a head or a manager can correct a cash-up."_s);
}

// The list spans the organisation's stores with no test for each one, which is why managers are
// refused too.
void requireHead(const Caller &caller)
{
    if (!caller.isHead())
        throw ApiError(403, u"Only a head can see every cash-up."_s);
}
} // namespace

void addCashUpRoutes(Router &router)
{
    // This route and the next have no gate, as employees use them too; their handlers hold an
    // employee to their own cash-up.
    router.add("GET", u"/cashups/expected"_s, Router::Access::signedIn, expectedFigures);
    router.add("POST", u"/cashups"_s, Router::Access::signedIn, recordCashUp);
    // The placeholder is the cash-up's id, which the handler reads as pathId(0).
    router.add("PATCH", u"/cashups/{}"_s, Router::Access::signedIn, correctCashUp).gate = requireHeadOrManager;
    router.add("GET", u"/cashups"_s, Router::Access::signedIn, listCashUps).gate = requireHead;
}
