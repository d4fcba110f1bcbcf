// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/views.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/creditledger.h"
#include "server/domain/messagetext.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"
#include "server/domain/saleledger.h"
#include "server/domain/salemath.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>

#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int bulkCap = 1000;
constexpr int bulkMostElements = 5000;
// 5,000 records of a dozen fields, each a key and a value, and the record itself.
constexpr int bulkMostPieces = 5000 * 25;
// No field of a sale is a list or an object: a few such records are rejected
// one by one, many are refused whole.
constexpr int bulkMostNested = 1000;
// Given to the bulk route alone; the other sale routes keep Router::defaultBodyLimit.
constexpr qint64 bulkBodyLimit = 4 * 1024 * 1024;

/// A sale to record, read from a single sale's body or from one bulk record.
struct SaleInput
{
    qint64 itemId = 0;
    qint64 storeId = 0;
    SaleLedger::NewSale sale;
};

QString saleSelect()
{
    return u"SELECT "_s + RecordWriter::saleColumns(u"sl"_s) + u", "_s + RecordWriter::storeColumns(u"s"_s) + u", "_s +
           RecordWriter::itemColumns(u"i"_s) + u", "_s + RecordWriter::adminColumns(u"a"_s) + u", "_s +
           RecordWriter::customerBriefColumns(u"c"_s) +
           u" FROM sale sl JOIN store s ON s.id = sl.store_id JOIN item i ON i.id = sl.item_id JOIN admin a ON a.id = sl.admin_id"_s
           u" LEFT JOIN customer c ON c.id = sl.customer_id"_s;
}

void writeSaleRow(JsonStream &out, const RecordWriter &writer, const Sql &row)
{
    int at = 0;
    writer.writeSale(out, row, at, RecordWriter::Close::leaveOpen);
    at += RecordWriter::saleWidth;
    out.key(u"store");
    writer.writeStore(out, row, at);
    at += RecordWriter::storeWidth;
    out.key(u"item");
    writer.writeItem(out, row, at);
    at += RecordWriter::itemWidth;
    out.key(u"admin");
    writer.writeAdmin(out, row, at);
    at += RecordWriter::adminWidth;
    out.key(u"customer");
    writer.writeCustomerBrief(out, row, at);
    out.endObject();
}

// Filters by sale id alone, so callers pass an id they have just recorded or one that
// requireOwnSale found within the caller's organisation. Gives empty bytes when there is no such
// row.
QByteArray saleById(const RouteContext &ctx, qint64 saleId)
{
    Sql query(ctx.db(), saleSelect() + u" WHERE sl.id = ?"_s);
    query.bind(saleId).exec();
    if (!query.next())
        return {};
    const RecordWriter writer = ctx.writer();
    return RecordWriter::text([&](JsonStream &out) { writeSaleRow(out, writer, query); });
}

/// The checks every sale passes after its fields were read (referenced records,
/// membership, shop, date), then the recording itself; all inside `transaction`.
/// Gives the sale's id and the item's name.
std::pair<qint64, QString> recordChecked(RouteContext &ctx, Transaction &transaction, const SaleInput &input,
                                         const QDateTime &latest)
{
    const Caller &caller = ctx.caller();
    const QSqlDatabase &db = transaction.db();
    const OrgRecords::Item item = OrgRecords::requireItem(db, caller.orgId, input.itemId);
    const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, input.storeId);
    if (input.sale.customerId)
        CreditLedger(db, transaction.database().dialect()).requireCustomer(caller.orgId, *input.sale.customerId, false);
    OrgRecords::requireActsOn(caller, store);
    SaleLedger::requireSellable(store, input.sale.date, latest);
    CreditLedger::requireTerms(SaleMath::of(input.sale.quantity, input.sale.unitPrice, 0).totalPrice, input.sale.paid,
                               input.sale.customerId.has_value());
    SaleLedger ledger(db, transaction.database().dialect());
    return {ledger.record({caller.orgId, caller.adminId, caller.fullName()}, store, item, input.sale,
                          ctx.services().clock.nowUtc()),
            item.name};
}

ApiReply recordSale(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    SaleInput input;
    input.itemId = body.requireId(u"item_id"_s);
    input.storeId = body.requireId(u"store_id"_s);
    input.sale.quantity = body.requireNumber(u"quantity"_s, BodyReader::Sign::positive, 1e9);
    input.sale.unitPrice = body.requireNumber(u"price"_s, BodyReader::Sign::nonNegative, 1e12);
    if (body.isNull(u"date"_s))
        throw ApiError(400, u"Date is required."_s);
    const auto day = body.object().value(u"date"_s).isString()
                         ? BusinessClock::parseDayKey(body.object().value(u"date"_s).toString().trimmed())
                         : std::nullopt;
    if (!day)
        throw ApiError(400, u"Date must be a date written YYYY-MM-DD."_s);
    input.sale.note = body.optionalText(u"note"_s, 1000);
    input.sale.customerId = body.optionalId(u"customer_id"_s);
    input.sale.paid = body.optionalNumber(u"paid"_s, BodyReader::Sign::nonNegative, 1e12);

    const BusinessClock &clock = ctx.services().clock;
    const QDateTime now = clock.nowUtc();
    // The named day at the current business time of day; for today, simply now.
    input.sale.date = now.addDays(clock.today().daysTo(*day));
    const QDateTime latest = clock.dayBounds(clock.today()).second;
    // Sales that arrive together share a transaction and its commit, each in
    // a savepoint of its own: one refused sale costs the others nothing, and
    // none is answered before the commit that keeps it.
    qint64 saleId = 0;
    QString itemName;
    ctx.sharedTransaction(
        [&](Transaction &transaction) { std::tie(saleId, itemName) = recordChecked(ctx, transaction, input, latest); });
    return ApiReply::done(
        201, u"Sale recorded: %1 × %2."_s.arg(MessageText::number(input.sale.quantity), MessageText::name(itemName)),
        saleById(ctx, saleId));
}

QByteArray writeSaleDay(RouteContext &ctx, QDate day)
{
    const auto [from, until] = ctx.services().clock.dayBounds(day);
    const Caller &caller = ctx.caller();
    const Views::StoreFilter visible = Views::visibleStores(caller);
    Sql query(ctx.db(), saleSelect() + u" WHERE sl.org_id = ? AND sl.date >= ? AND sl.date < ? AND sl.store_id IN ("_s +
                            visible.sql + u") ORDER BY sl.date, sl.id"_s);
    query.bind(caller.orgId).bind(from).bind(until).bind(visible.value).exec();
    const RecordWriter writer = ctx.writer();
    // A busy day repeats a few stores, items and sellers thousands of times:
    // each is written once and its text copied into the rows.
    QHash<qint64, QByteArray> stores;
    QHash<qint64, QByteArray> items;
    QHash<qint64, QByteArray> admins;
    QHash<qint64, QByteArray> customers; // a sale without one under 0
    constexpr int storeAt = RecordWriter::saleWidth;
    constexpr int itemAt = storeAt + RecordWriter::storeWidth;
    constexpr int adminAt = itemAt + RecordWriter::itemWidth;
    constexpr int customerAt = adminAt + RecordWriter::adminWidth;
    const auto embed = [&](JsonStream &list, QHash<qint64, QByteArray> &kept, int at, const auto &write) {
        const qint64 id = query.id(at);
        auto it = kept.constFind(id);
        if (it == kept.cend())
            it = kept.insert(id, RecordWriter::text([&](JsonStream &out) { write(out, at); }));
        list.raw(*it);
    };
    JsonStream list;
    list.beginArray();
    while (query.next()) {
        writer.writeSale(list, query, 0, RecordWriter::Close::leaveOpen);
        list.key(u"store");
        embed(list, stores, storeAt, [&](JsonStream &out, int at) { writer.writeStore(out, query, at); });
        list.key(u"item");
        embed(list, items, itemAt, [&](JsonStream &out, int at) { writer.writeItem(out, query, at); });
        list.key(u"admin");
        embed(list, admins, adminAt, [&](JsonStream &out, int at) { writer.writeAdmin(out, query, at); });
        list.key(u"customer");
        embed(list, customers, customerAt, [&](JsonStream &out, int at) { writer.writeCustomerBrief(out, query, at); });
        list.endObject();
    }
    list.endArray();
    return list.take();
}

ApiReply listSales(RouteContext &ctx)
{
    // The date is parsed before the cache is asked, so a malformed one is refused and never
    // becomes part of a key.
    const auto day = BusinessClock::parseDayKey(ctx.request().query.queryItemValue(u"date"_s, QUrl::FullyDecoded));
    if (!day)
        throw ApiError(400, u"Date must be a date written YYYY-MM-DD."_s);
    // The second argument is true because writeSaleDay filters by the stores this caller may see;
    // under one shared key, a caller could get a list written for someone with other stores.
    return ctx.keptList("sales|" + day->toString(Qt::ISODate).toLatin1(), true,
                        [&] { return writeSaleDay(ctx, *day); });
}

/// The sale to delete or restore, after the seller and membership rules.
SaleLedger::Stored requireOwnSale(RouteContext &ctx, SaleLedger &ledger, qint64 saleId, const QString &action)
{
    // Both callers run this inside their transaction, so the `deleted` state they test next is
    // read together with the change they make.
    const Caller &caller = ctx.caller();
    const auto sale = ledger.find(caller.orgId, saleId);
    if (!sale)
        throw ApiError(404, u"Sale not found."_s);
    // A head may act on any sale found in the organisation. Anyone else must be its seller and
    // must also still work in its store, so a seller moved elsewhere can no longer change old
    // sales there.
    if (!caller.isHead()) {
        if (sale->adminId != caller.adminId)
            throw ApiError(403, u"Only a head or the seller can %1 this sale."_s.arg(action));
        if (!caller.worksIn(sale->storeId))
            throw ApiError(403, u"You do not work in '%1'."_s.arg(MessageText::name(sale->storeName)));
    }
    return *sale;
}

ApiReply deleteSale(RouteContext &ctx)
{
    const qint64 saleId = ctx.pathId(0);
    const BodyReader body = ctx.body();
    const Caller &caller = ctx.caller();
    // Kept as sent (trimmed): a head's "" stays "", null stays null.
    std::optional<QString> reason;
    if (!body.isNull(u"reason"_s)) {
        if (!body.object().value(u"reason"_s).isString())
            throw ApiError(400, u"Reason must be text."_s);
        reason = body.object().value(u"reason"_s).toString().trimmed();
        // Measured after trimming; exactly 500 characters still pass.
        if (BodyReader::length(*reason) > 500)
            throw ApiError(400, u"Reason must be at most 500 characters."_s);
    }
    // A seller's reason of blanks has been trimmed to "" by now and is refused like a missing one;
    // a head may leave it out.
    if (!caller.isHead() && (!reason || reason->isEmpty()))
        throw ApiError(400, u"Give a reason for deleting this sale."_s);

    Services &services = ctx.services();
    // Declared outside the transaction because the reply needs the quantity and the item's name
    // after it has ended.
    SaleLedger::Stored sale;
    ctx.transaction([&](Transaction &transaction) {
        SaleLedger ledger(transaction.db(), services.database.dialect());
        sale = requireOwnSale(ctx, ledger, saleId, u"delete"_s);
        // Stops a repeated delete before the ledger is touched; otherwise the quantity would go
        // back to stock a second time.
        if (sale.deleted)
            throw ApiError(409, u"This sale is already deleted."_s);
        ledger.remove(sale, reason, caller.adminId, services.clock.nowUtc());
    });
    return ApiReply::done(200,
                          u"Sale deleted; %1 × %2 returned to stock."_s.arg(MessageText::number(sale.quantity),
                                                                            MessageText::name(sale.itemName)),
                          saleById(ctx, saleId));
}

ApiReply restoreSale(RouteContext &ctx)
{
    const qint64 saleId = ctx.pathId(0);
    // The result is not used: the call is there for its 400 when the body is not a JSON object.
    ctx.body();
    Services &services = ctx.services();
    ctx.transaction([&](Transaction &transaction) {
        SaleLedger ledger(transaction.db(), services.database.dialect());
        const SaleLedger::Stored sale = requireOwnSale(ctx, ledger, saleId, u"restore"_s);
        // Tested before the item's state, so a sale that was never deleted gets 409 even when its
        // item has left the catalogue.
        if (!sale.deleted)
            throw ApiError(409, u"This sale is not deleted."_s);
        if (!sale.itemActive)
            throw ApiError(422, u"The item of this sale has been deleted from the catalogue."_s);
        ledger.restore(sale, services.clock.nowUtc());
    });
    return ApiReply::done(200, u"Sale restored."_s, saleById(ctx, saleId));
}

/// "YYYY-MM-DD-HH-MM", business-local; nothing when it has another form.
std::optional<QDateTime> parseBulkDate(const BusinessClock &clock, const QJsonValue &value)
{
    // Static, so the pattern is built on the first call and shared by later ones.
    static const QRegularExpression form(u"^(\\d{4}-\\d{2}-\\d{2})-(\\d{2})-(\\d{2})$"_s);
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // The form every client sends, in ASCII digits, read without the two
    // patterns below (a batch has up to a thousand of them); the same rules.
    const auto digits = [&text](qsizetype from, qsizetype count) {
        // Builds the number from left to right: "37" gives 3, then 3 * 10 + 7 = 37. A result is
        // never negative, so -1 can stand for a character that is not an ASCII digit.
        int number = 0;
        for (qsizetype at = from; at < from + count; ++at) {
            const char16_t c = text.at(at).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            number = number * 10 + (c - u'0');
        }
        return number;
    };
    // The length is tested first, which keeps each text.at() here and in `digits` within the
    // string. The four dashes leave fields of 4, 2, 2, 2 and 2 characters.
    if (text.size() == 16 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u'-' && text.at(13) == u'-') {
        const int year = digits(0, 4);
        const int month = digits(5, 2);
        const int day = digits(8, 2);
        const int hour = digits(11, 2);
        const int minute = digits(14, 2);
        // When a field holds something other than ASCII digits, nothing is refused yet: control
        // falls through to the pattern below, which decides.
        if (year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0) {
            const QDate date(year, month, day);
            // isValid refuses days the calendar lacks, such as 30 February. Hours run to 23 and
            // minutes to 59, so 24-00 is refused and not read as the next midnight.
            if (!date.isValid() || year < 2000 || year > 2099 || hour > 23 || minute > 59)
                return std::nullopt;
            return clock.localToUtc(date, QTime(hour, minute));
        }
    }
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern only proves the shape; parseDayKey judges the day itself, and the hour and
    // minute are checked as above.
    const auto day = BusinessClock::parseDayKey(match.captured(1));
    const int hour = match.captured(2).toInt();
    const int minute = match.captured(3).toInt();
    if (!day || hour > 23 || minute > 59)
        return std::nullopt;
    return clock.localToUtc(*day, QTime(hour, minute));
}

/// One bulk record's fields, in the order of its table; a broken rule is thrown as its rejection.
SaleInput readBulkRecord(const BusinessClock &clock, const QJsonObject &record)
{
    const BodyReader fields(record);
    const QJsonValue id = record.value(u"id"_s);
    const double ref = id.toDouble(-1);
    if (!id.isDouble() || !std::isfinite(ref) || ref != std::trunc(ref) || ref < 0 || ref > 9007199254740991.0)
        throw ApiError(400, u"The record has no id."_s);
    SaleInput input;
    input.sale.clientRef = qint64(ref);
    input.itemId = fields.requireId(u"item_id"_s);
    input.storeId = fields.requireId(u"store_id"_s);
    input.sale.quantity = fields.requireNumber(u"quantity"_s, BodyReader::Sign::positive, 1e9);
    input.sale.unitPrice = fields.requireNumber(u"price"_s, BodyReader::Sign::nonNegative, 1e12);
    if (fields.isNull(u"date"_s))
        throw ApiError(400, u"Date is required."_s);
    const auto date = parseBulkDate(clock, record.value(u"date"_s));
    if (!date)
        throw ApiError(400, u"Date must be written YYYY-MM-DD-HH-MM."_s);
    input.sale.date = *date;
    input.sale.note = fields.optionalText(u"note"_s, 1000);
    input.sale.customerId = fields.optionalId(u"customer_id"_s);
    input.sale.paid = fields.optionalNumber(u"paid"_s, BodyReader::Sign::nonNegative, 1e12);
    return input;
}

/// What a bulk body would cost once parsed, counted on its bytes so that a body
/// that would take many times its size in memory is refused before it is
/// parsed: the values directly inside the arrays and objects one level below
/// the body's top (the elements of `data`), the pieces (values, keys, arrays
/// and objects) at every depth from there down, of which a record of nested
/// arrays has many in few bytes, and the arrays and objects inside the
/// records, each of which costs far more once parsed than a plain value.
struct BulkShape
{
    qsizetype elements = 0;
    qsizetype pieces = 0;
    qsizetype nested = 0;
};

BulkShape bulkShape(const QByteArray &body)
{
    BulkShape shape;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool inScalar = false;
    bool pending = false; // a value has started at depth 2 since the last separator
    for (const char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        const bool scalar = inScalar;
        inScalar = false;
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (depth >= 2)
                ++shape.pieces;
            if (depth >= 3)
                ++shape.nested;
            ++depth;
            continue;
        case ']':
        case '}':
            if (depth == 2 && pending)
                ++shape.elements;
            pending = false;
            --depth;
            continue;
        case ',':
            if (depth == 2 && pending)
                ++shape.elements;
            pending = false;
            continue;
        case ':':
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            continue;
        default:
            inScalar = true;
            if (scalar)
                continue;
            break;
        }
        if (depth >= 2)
            ++shape.pieces;
        if (depth == 2)
            pending = true;
    }
    return shape;
}

ApiReply recordBulk(RouteContext &ctx)
{
    const BulkShape shape = bulkShape(ctx.request().body);
    if (shape.elements > bulkMostElements || shape.pieces > bulkMostPieces || shape.nested > bulkMostNested)
        throw ApiError(413, u"The request is too large."_s);
    const BodyReader body = ctx.body();
    if (body.isNull(u"data"_s))
        throw ApiError(400, u"Sales is required."_s);
    if (!body.object().value(u"data"_s).isArray())
        throw ApiError(400, u"Sales must be a list."_s);
    const QJsonArray records = body.object().value(u"data"_s).toArray();
    if (records.size() > bulkMostElements)
        throw ApiError(413, u"The request is too large."_s);
    if (records.isEmpty())
        return ApiReply::done(200, u"Nothing to record."_s, "[]");

    const BusinessClock &clock = ctx.services().clock;
    // The fate of each record, in the order of the list; the answer echoes the
    // refused ones. A record whose fields cannot be read is refused here, the
    // others by the ledger, all in one transaction and one commit.
    using Kind = SaleLedger::BatchFate::Kind;
    std::vector<SaleLedger::BatchFate> outcome(size_t(records.size()));
    std::vector<SaleLedger::BatchInput> inputs;
    std::vector<size_t> inputAt; // the record of each input
    for (qsizetype index = 0; index < records.size(); ++index) {
        SaleLedger::BatchFate &record = outcome[size_t(index)];
        // A non-object is never echoed, and a record past the cap comes back as
        // its id alone (the client keeps the rest), so the answer stays small
        // beside the request.
        if (!records.at(index).isObject())
            record.reason = u"The record is not a JSON object."_s;
        else if (index >= bulkCap)
            record.reason = u"Not processed: at most 1000 sales per send. Press Confirm again."_s;
        else {
            try {
                SaleInput input = readBulkRecord(clock, records.at(index).toObject());
                inputs.push_back({input.storeId, input.itemId, std::move(input.sale)});
                inputAt.push_back(size_t(index));
            } catch (const ApiError &error) {
                record.reason = error.output();
            }
        }
    }
    const auto fates =
        SaleLedger::recordBatch(ctx.caller(), inputs, clock, [&ctx](const auto &work) { ctx.sharedTransaction(work); });
    for (size_t n = 0; n < fates.size(); ++n)
        outcome[inputAt[n]] = fates[n];

    int recorded = 0;
    int already = 0;
    int rejectedCount = 0;
    JsonStream rejected;
    rejected.beginArray();
    for (qsizetype index = 0; index < records.size(); ++index) {
        const SaleLedger::BatchFate &record = outcome[size_t(index)];
        if (record.kind != Kind::refused) {
            ++(record.kind == Kind::recorded ? recorded : already);
            continue;
        }
        ++rejectedCount;
        const QJsonValue sent = records.at(index);
        rejected.beginObject();
        rejected.key(u"sale");
        if (!sent.isObject()) {
            rejected.null();
        } else if (index >= bulkCap) {
            rejected.beginObject();
            rejected.field(u"id", sent.toObject().value(u"id"_s));
            rejected.endObject();
        } else {
            rejected.value(sent);
        }
        rejected.field(u"reason", record.reason);
        rejected.endObject();
    }
    rejected.endArray();

    const QString copies = already > 0 ? u" (%1 already recorded)"_s.arg(already) : QString();
    if (rejectedCount == 0)
        return ApiReply::done(200, u"%1 sales recorded%2."_s.arg(recorded).arg(copies), rejected.take());
    ApiReply reply =
        ApiReply::done(200, u"%1 sales recorded, %2 rejected%3."_s.arg(recorded).arg(rejectedCount).arg(copies),
                       rejected.take(), 6000);
    reply.informType = u"info"_s;
    return reply;
}
} // namespace

// The handlers use ctx.caller(), which dereferences the optional Caller without a test, so these
// routes must stay signedIn. A PATCH to "/sales/bulk" fits "/sales/{}" and ends in the 400 of
// pathId, since the bulk route answers POST only.
void addSaleRoutes(Router &router)
{
    router.add("POST", u"/sales"_s, Router::Access::signedIn, recordSale);
    router.add("GET", u"/sales"_s, Router::Access::signedIn, listSales);
    router.add("POST", u"/sales/bulk"_s, Router::Access::signedIn, recordBulk, bulkBodyLimit);
    router.add("PATCH", u"/sales/{}"_s, Router::Access::signedIn, deleteSale);
    router.add("PATCH", u"/sales/{}/undelete"_s, Router::Access::signedIn, restoreSale);
}
