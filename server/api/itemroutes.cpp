// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/views.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/barcode.h"
#include "server/domain/businessclock.h"
#include "server/domain/itemrecords.h"
#include "server/domain/messagetext.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {
// Serves the item catalogue: the list, the barcode lookup, one item's details, and creating,
// updating and deleting items. The reads are open to any signed-in caller, while the three writes
// have requireHead as their gate. Create and update check the body first, then run their
// transaction inside withDuplicateName, which turns a unique violation in the database into a 409
// with a readable text. Their replies carry the item as itemRecord reads it back after the
// transaction.
void requireHead(const Caller &caller)
{
    if (!caller.isHead())
        throw ApiError(403, u"Only a head can manage the catalogue."_s);
}

// Finds the item by id alone, without looking at the organisation or at is_active, so callers
// settle beforehand that the id belongs to the caller's organisation. The result is empty when
// there is no such row. With leaveOpen the object lacks its closing brace and the caller adds
// further keys.
QByteArray itemRecord(const QSqlDatabase &db, const RecordWriter &writer, qint64 id,
                      RecordWriter::Close close = RecordWriter::Close::close)
{
    Sql query(db, u"SELECT "_s + RecordWriter::itemColumns(u"i"_s) + u" FROM item i WHERE i.id = ?"_s);
    query.bind(id).exec();
    if (!query.next())
        return {};
    return RecordWriter::text([&](JsonStream &out) { writer.writeItem(out, query, 0, close); });
}

// Runs the work and passes its result through. Refusals thrown as ApiError are not caught here;
// just database errors are looked at.
template<typename Work> auto withDuplicateName(const QString &name, Work &&work)
{
    try {
        return work();
    } catch (const DbError &error) {
        // A code taken by a request that committed after this one checked it.
        if (error.isUniqueViolation() && QByteArrayView(error.what()).contains("item_barcode"))
            throw ApiError(409, u"One of these barcodes was just given to another item."_s);
        // Comes after the barcode test because both are unique violations: what does not mention
        // the barcode index is taken for a clash of names.
        if (error.isUniqueViolation())
            throw ApiError(409, u"An item named '%1' already exists."_s.arg(MessageText::name(name)));
        throw;
    }
}

/// `barcodes` of a body: nothing when absent, an empty list for null; each code
/// checked and kept once (by its key), in the order sent.
std::optional<QStringList> readBarcodes(const BodyReader &body)
{
    // Absent and null must stay apart: on an update, nothing leaves the codes alone, while an
    // empty list is passed on to be stored.
    if (!body.has(u"barcodes"_s))
        return std::nullopt;
    const QJsonValue value = body.object().value(u"barcodes"_s);
    QStringList codes;
    if (value.isNull())
        return codes;
    if (!value.isArray())
        throw ApiError(400, u"Barcodes must be a list of texts."_s);
    // Runs alongside the codes and serves only to spot repeats; the codes themselves keep the form
    // that checked() returned.
    QStringList keys;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isString())
            throw ApiError(400, u"Barcodes must be a list of texts."_s);
        const QString code = Barcode::checked(element.toString());
        const QString key = Barcode::key(code);
        if (keys.contains(key))
            continue;
        keys << key;
        codes << code;
    }
    // Counted after repeats are dropped, so a code sent twice uses up one place.
    if (codes.size() > Barcode::mostPerItem)
        throw ApiError(400, u"An item may carry at most %1 barcodes."_s.arg(Barcode::mostPerItem));
    return codes;
}

/// GET /items?barcode=: the scan's lookup, a list of at most the one item.
ApiReply findByBarcode(RouteContext &ctx, const QString &text)
{
    // The scanned text goes through the same check as codes being stored, so both are compared in
    // the same form.
    const QString code = Barcode::checked(text);
    const QSqlDatabase db = ctx.db();
    const qint64 id = ItemRecords::findByBarcode(db, ctx.caller().orgId, code);
    JsonStream list;
    list.beginArray();
    // An unknown code is not an error: the answer is then an empty list.
    if (id > 0)
        list.raw(itemRecord(db, ctx.writer(), id));
    list.endArray();
    return ApiReply::ok(list.take());
}

ApiReply listItems(RouteContext &ctx)
{
    // The key's presence decides, so an empty barcode goes to the lookup too and does not bring
    // back the whole catalogue.
    if (ctx.request().query.hasQueryItem(u"barcode"_s))
        return findByBarcode(ctx, ctx.request().query.queryItemValue(u"barcode"_s, QUrl::FullyDecoded));
    // Every caller of the organisation sees the same catalogue.
    return ctx.keptList("items", false, [&] {
        // The id after name_key gives items with equal keys a fixed order.
        Sql query(ctx.db(), u"SELECT "_s + RecordWriter::itemColumns(u"i"_s) +
                                u" FROM item i WHERE i.org_id = ? AND i.is_active ORDER BY i.name_key, i.id"_s);
        query.bind(ctx.caller().orgId).exec();
        const RecordWriter writer = ctx.writer();
        JsonStream list;
        list.beginArray();
        while (query.next())
            writer.writeItem(list, query, 0);
        list.endArray();
        return list.take();
    });
}

ApiReply createItem(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const QString name = body.requireText(u"name"_s, 100, 0, true);
    const double minRestock = body.optionalNumber(u"minRestock"_s, BodyReader::Sign::nonNegative, 1e9).value_or(0);
    const std::optional<QString> description = body.optionalText(u"description"_s, 5000);
    const std::optional<QStringList> barcodes = readBarcodes(body);
    Services &services = ctx.services();
    const qint64 orgId = ctx.caller().orgId;
    // The translation wraps the whole transaction, so it also sees an error thrown while the
    // transaction is being finished.
    const qint64 id = withDuplicateName(name, [&] {
        return ctx.transaction([&](Transaction &transaction) {
            // There is no item yet to leave out of the comparison, hence the 0; updateItem passes
            // the item's own id, so that an item may keep its name.
            ItemRecords::requireFreeName(transaction.db(), orgId, name, 0);
            const qint64 created =
                ItemRecords::create(transaction.db(), orgId, name, description, minRestock, services.clock.nowUtc());
            if (barcodes && !barcodes->isEmpty())
                ItemRecords::setBarcodes(transaction.db(), orgId, created, *barcodes);
            return created;
        });
    });
    return ApiReply::done(201, u"Item '%1' created."_s.arg(MessageText::name(name)),
                          itemRecord(ctx.db(), ctx.writer(), id));
}

ApiReply itemDetails(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    const Caller &caller = ctx.caller();
    const QSqlDatabase db = ctx.db();
    // Called for its refusal alone: the queries below go by item id, and this is what ties the id
    // to the caller's organisation.
    OrgRecords::requireItem(db, caller.orgId, id);
    const RecordWriter writer = ctx.writer();
    JsonStream out;
    // The item's object stays open while the three lists are added to it; the last endObject()
    // closes it.
    out.raw(itemRecord(db, writer, id, RecordWriter::Close::leaveOpen));
    const Views::StoreFilter visible = Views::visibleStores(caller);

    Sql rows(
        db,
        u"SELECT "_s + RecordWriter::inventoryColumns(u"inv"_s) + u", "_s + RecordWriter::storeColumns(u"s"_s) +
            u" FROM inventory inv JOIN store s ON s.id = inv.store_id WHERE inv.item_id = ? AND inv.store_id IN ("_s +
            visible.sql + u") ORDER BY inv.updated_at DESC, inv.id DESC"_s);
    rows.bind(id).bind(visible.value).exec();
    out.key(u"inventories");
    out.beginArray();
    while (rows.next()) {
        writer.writeInventory(out, rows, 0, RecordWriter::Close::leaveOpen);
        out.key(u"store");
        // The store columns follow the inventory columns in the SELECT, so they start at that
        // width.
        writer.writeStore(out, rows, RecordWriter::inventoryWidth);
        out.endObject();
    }
    out.endArray();

    // A movement is shown when either end is a store the caller sees. The filter stands in the
    // text twice and its value is bound twice, after the item id.
    Sql moves(db, Views::movementSelect() + u" WHERE mv.item_id = ? AND (mv.destination_store_id IN ("_s + visible.sql +
                      u") OR mv.source_store_id IN ("_s + visible.sql +
                      u")) ORDER BY mv.created_at DESC, mv.id DESC LIMIT 500"_s);
    moves.bind(id).bind(visible.value).bind(visible.value).exec();
    out.key(u"inventory_movement");
    out.beginArray();
    while (moves.next())
        Views::writeMovementRow(out, writer, moves);
    out.endArray();

    const BusinessClock &clock = ctx.services().clock;
    // Sales go back to 1 January of last year, midnight in business time: on any day of 2025 that
    // is the start of 2024, so the span lies between one and two years.
    const QDateTime since = clock.localToUtc(QDate(clock.today().year() - 1, 1, 1), QTime(0, 0));
    Sql sold(db, u"SELECT "_s + RecordWriter::saleColumns(u"sl"_s) + u", "_s + RecordWriter::storeColumns(u"s"_s) +
                     u", "_s + RecordWriter::adminColumns(u"a"_s) +
                     u" FROM sale sl JOIN store s ON s.id = sl.store_id JOIN admin a ON a.id = sl.admin_id "
                     "WHERE sl.item_id = ? AND NOT sl.is_deleted AND sl.date >= ? AND sl.store_id IN ("_s +
                     visible.sql + u") ORDER BY sl.date DESC, sl.id DESC LIMIT 5000"_s);
    sold.bind(id).bind(since).bind(visible.value).exec();
    out.key(u"sales");
    out.beginArray();
    while (sold.next()) {
        writer.writeSale(out, sold, 0, RecordWriter::Close::leaveOpen);
        out.key(u"store");
        writer.writeStore(out, sold, RecordWriter::saleWidth);
        out.key(u"admin");
        // The admin is the third group of columns, after sale and store, so both widths are added
        // up.
        writer.writeAdmin(out, sold, RecordWriter::saleWidth + RecordWriter::storeWidth);
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return ApiReply::ok(out.take());
}

ApiReply updateItem(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    const BodyReader body = ctx.body();
    std::optional<QString> name;
    if (body.has(u"name"_s))
        name = body.requireText(u"name"_s, 100, 0, true);
    // Whether the key was sent is kept apart from its value: a key left out changes nothing, while
    // one sent without a number sets 0.
    const bool setMinRestock = body.has(u"minRestock"_s);
    const double minRestock = body.optionalNumber(u"minRestock"_s, BodyReader::Sign::nonNegative, 1e9).value_or(0);
    // An empty description can mean "clear it" as well as "not sent"; this flag tells the two
    // apart for the update.
    const bool setDescription = body.has(u"description"_s);
    const std::optional<QString> description = body.optionalText(u"description"_s, 5000);
    const std::optional<QStringList> barcodes = readBarcodes(body);
    Services &services = ctx.services();
    const qint64 orgId = ctx.caller().orgId;
    // The name is needed here just for the clash message, so an empty one will do when the body
    // has none.
    const QString finalName = withDuplicateName(name.value_or(QString()), [&] {
        return ctx.transaction([&](Transaction &transaction) {
            const QSqlDatabase &db = transaction.db();
            const OrgRecords::Item item = OrgRecords::requireItem(db, orgId, id);
            if (name)
                ItemRecords::requireFreeName(db, orgId, *name, id);
            ItemRecords::update(
                db, id,
                {name, setMinRestock ? std::optional<double>(minRestock) : std::nullopt, setDescription, description},
                services.clock.nowUtc());
            // Unlike on creation, an empty list is passed on as well, since the item may already
            // have codes.
            if (barcodes)
                ItemRecords::setBarcodes(db, orgId, id, *barcodes);
            // Without a new name the message uses the one loaded at the start of the transaction.
            return name.value_or(item.name);
        });
    });
    return ApiReply::done(200, u"Item '%1' updated."_s.arg(MessageText::name(finalName)),
                          itemRecord(ctx.db(), ctx.writer(), id));
}

ApiReply deleteItem(RouteContext &ctx)
{
    const qint64 id = ctx.pathId(0);
    Services &services = ctx.services();
    const qint64 orgId = ctx.caller().orgId;
    // The name is read in the same transaction before the removal, because the message still needs
    // it afterwards.
    const QString name = ctx.transaction([&](Transaction &transaction) {
        const OrgRecords::Item item = OrgRecords::requireItem(transaction.db(), orgId, id);
        ItemRecords::remove(transaction.db(), id, services.clock.nowUtc());
        return item.name;
    });
    return ApiReply::done(200, u"Item '%1' deleted."_s.arg(MessageText::name(name)));
}
} // namespace

// The {} in a path is what the handlers read with pathId(0).
void addItemRoutes(Router &router)
{
    router.add("GET", u"/items"_s, Router::Access::signedIn, listItems);
    router.add("POST", u"/items"_s, Router::Access::signedIn, createItem).gate = requireHead;
    router.add("GET", u"/items/{}"_s, Router::Access::signedIn, itemDetails);
    router.add("PATCH", u"/items/{}"_s, Router::Access::signedIn, updateItem).gate = requireHead;
    router.add("DELETE", u"/items/{}"_s, Router::Access::signedIn, deleteItem).gate = requireHead;
}
