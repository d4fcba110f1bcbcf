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
#include "server/domain/stockledger.h"

#include <QHash>

#include <map>

using namespace Qt::StringLiterals;

namespace {
// Serves the stock endpoints: the list of stock rows, the three writes that add, transfer and
// change stock, and the movement history grouped by day. addInventoryRoutes ties each handler to a
// method and path; the three writes carry a gate that answers 403 to an employee. Each write reads
// its body first, then in one transaction finds the stores and the item within the caller's
// organisation, checks that the caller may act on the stores, and lets StockLedger do the work and
// return a movement id. The reply is built after the transaction, by reading that movement back.
// The two reads narrow their rows in SQL.
Router::Gate refuseEmployee(const QString &text)
{
    // The text is captured by value because the gate is stored with its route and runs long after
    // this function has returned.
    return [text](const Caller &caller) {
        if (caller.role == AdminRole::employee)
            throw ApiError(403, text);
    };
}

// The ids are filled in by position, organisation first, so this order has to follow the one in
// Actor.
StockLedger::Actor actorOf(const Caller &caller)
{
    return {caller.orgId, caller.adminId};
}

/// The stock rows the caller sees, each with its store, its item and the item's last live sale in
/// that store, written one by one from a single statement: a large organisation's list (hundreds
/// of thousands of rows) is sent as it is read and never stands whole in memory.
ApiReply listInventory(RouteContext &ctx)
{
    const Caller &caller = ctx.caller();
    // A subquery text with one placeholder, and the value for it; wherever the text is used, the
    // value must be bound at the matching place.
    const Views::StoreFilter visible = Views::visibleStores(caller);
    const RecordWriter writer = ctx.writer();
    Database &database = ctx.services().database;
    const qint64 orgId = caller.orgId;
    // A head's list is the organisation's rows in the order of its updated_at
    // index; anyone else's, the rows of a few stores, read store by store and
    // sorted (on the organisation's index they would be picked out of all rows).
    const QString orgColumn = caller.isHead() ? u"inv.org_id"_s : u"s.org_id"_s;
    // Everything the lambda needs is copied in, so it does not lean on this call's frame; the
    // database alone is held by reference and has to outlive the writing.
    return ctx.keptStream("inventory", true, [=, &database](JsonStream &list, const std::function<void()> &spill) {
        // The last sale of each row is one step down the live-row index. PostgreSQL
        // takes it as a lateral row; for the scalar form it would hash-join all sales.
        const bool pg = database.dialect() == Database::Dialect::postgres;
        // The hole %1 is filled with x.* for the lateral form and with x.id for the scalar one.
        // The id settles equal dates: of sales 7 and 9 at the same time, 9 is taken.
        const QString lastSale = u"SELECT %1 FROM sale x WHERE x.store_id = inv.store_id AND x.item_id = inv.item_id "
                                 "AND NOT x.is_deleted ORDER BY x.date DESC, x.id DESC LIMIT 1"_s;
        // Both forms join at most one sale to a stock row, and LEFT JOIN keeps the rows that never
        // had one, with nulls in the sale columns.
        const QString saleJoin = pg ? u"LEFT JOIN LATERAL ("_s + lastSale.arg(u"x.*"_s) + u") sl ON TRUE"_s
                                    : u"LEFT JOIN sale sl ON sl.id = ("_s + lastSale.arg(u"x.id"_s) + u')';
        const RecordWriter::Times times = pg ? RecordWriter::Times::asText : RecordWriter::Times::asStored;
        // The column groups stand in the order inventory, store, item, sale. The offsets below are
        // computed from that order, so a group moved here must be moved there too.
        Sql query(database.connection(),
                  u"SELECT "_s + RecordWriter::inventoryColumns(u"inv"_s, times) + u", "_s +
                      RecordWriter::storeColumns(u"s"_s, times) + u", "_s + RecordWriter::itemColumns(u"i"_s, times) +
                      u", "_s + RecordWriter::saleColumns(u"sl"_s, times) +
                      u" FROM inventory inv JOIN store s ON s.id = inv.store_id JOIN item i ON i.id = inv.item_id "_s +
                      saleJoin + u" WHERE "_s + orgColumn + u" = ? AND i.is_active AND inv.store_id IN ("_s +
                      visible.sql + u") ORDER BY inv.updated_at DESC, inv.id DESC"_s);
        // Values go in the order of the question marks: the organisation first, then the one
        // inside the store subquery.
        query.bind(orgId).bind(visible.value).exec();
        // Each group starts where the one before it ends: with widths of, say, 5 and 8, the store
        // would start at 0 + 5 = 5 and the item at 5 + 8 = 13.
        constexpr int storeAt = RecordWriter::inventoryWidth;
        constexpr int itemAt = storeAt + RecordWriter::storeWidth;
        constexpr int saleAt = itemAt + RecordWriter::itemWidth;
        // A store stands in thousands of rows: written once, its text copied into the others.
        QHash<qint64, QByteArray> stores;
        list.beginArray();
        while (query.next()) {
            const qint64 storeId = query.id(storeAt);
            // Looked up afresh for each row, since inserting another store may move the hash's
            // contents and leave an older iterator invalid.
            auto store = stores.constFind(storeId);
            if (store == stores.cend())
                store = stores.insert(
                    storeId, RecordWriter::text([&](JsonStream &out) { writer.writeStore(out, query, storeAt); }));
            // The row's object stays open so that its store and item can be nested in it.
            writer.writeInventory(list, query, 0, RecordWriter::Close::leaveOpen);
            list.key(u"store"_s);
            // The kept text is a complete object, so it goes in as it is; only the comma before
            // the next key is left to the stream.
            list.raw(*store);
            list.key(u"item"_s);
            // The item is left open for the row's own "sales".
            writer.writeItem(list, query, itemAt, RecordWriter::Close::leaveOpen);
            // The sale is wrapped in an array, which has one element or is empty, so the key is
            // present even for stock that has never sold.
            list.key(u"sales"_s);
            list.beginArray();
            // A null in the first sale column means the LEFT JOIN found no sale.
            if (!query.isNull(saleAt))
                writer.writeSale(list, query, saleAt);
            list.endArray();
            // This closes the item, the next call the stock row around it.
            list.endObject();
            list.endObject();
            // Called between whole rows, once both objects are closed; the array itself stays open
            // and the stream still knows that a comma is due.
            spill();
        }
        list.endArray();
    });
}

ApiReply addStock(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const qint64 storeId = body.requireId(u"store_id"_s);
    const qint64 itemId = body.requireId(u"item_id"_s);
    const double quantity = body.requireNumber(u"quantity"_s, BodyReader::Sign::positive, 1e9);
    // A price of zero is let through, while the quantity has to be above zero.
    const double price = body.requireNumber(u"price"_s, BodyReader::Sign::nonNegative, 1e12);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    QString text;
    // The message is put together inside, where the item and store names are known, and used
    // outside; a refusal thrown in here skips the reply altogether.
    const qint64 movementId = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, storeId);
        const OrgRecords::Item item = OrgRecords::requireItem(db, caller.orgId, itemId);
        // The gate looked at the role alone; whether the caller may act on this very store can be
        // told only now that the store is loaded.
        OrgRecords::requireActsOn(caller, store);
        text = u"Added %1 of '%2' to '%3'."_s.arg(MessageText::number(quantity), MessageText::name(item.name),
                                                  MessageText::name(store.name));
        StockLedger ledger(db, services.database.dialect());
        return ledger.add(actorOf(caller), store, item, quantity, price, note, services.clock.nowUtc());
    });
    return ApiReply::done(201, text, Views::movement(ctx.db(), ctx.writer(), movementId));
}

ApiReply transferStock(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const qint64 fromId = body.requireId(u"from_store_id"_s);
    const qint64 toId = body.requireId(u"to_store_id"_s);
    const qint64 itemId = body.requireId(u"item_id"_s);
    const double quantity = body.requireNumber(u"quantity"_s, BodyReader::Sign::positive, 1e9);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    QString text;
    const qint64 movementId = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const OrgRecords::Store from = OrgRecords::requireStore(db, caller.orgId, fromId);
        const OrgRecords::Store to = OrgRecords::requireStore(db, caller.orgId, toId);
        const OrgRecords::Item item = OrgRecords::requireItem(db, caller.orgId, itemId);
        // Both ends are checked, so being allowed on the sending store is not enough to push stock
        // into another one.
        OrgRecords::requireActsOn(caller, from);
        OrgRecords::requireActsOn(caller, to);
        text = u"Moved %1 of '%2' from '%3' to '%4'."_s.arg(MessageText::number(quantity), MessageText::name(item.name),
                                                            MessageText::name(from.name), MessageText::name(to.name));
        StockLedger ledger(db, services.database.dialect());
        return ledger.transfer(actorOf(caller), from, to, item, quantity, note, services.clock.nowUtc());
    });
    return ApiReply::done(200, text, Views::movement(ctx.db(), ctx.writer(), movementId));
}

ApiReply changeStock(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const qint64 storeId = body.requireId(u"store_id"_s);
    const qint64 itemId = body.requireId(u"item_id"_s);
    const std::optional<double> quantity = body.optionalNumber(u"quantity"_s, BodyReader::Sign::nonNegative, 1e9);
    const std::optional<double> price = body.optionalNumber(u"price"_s, BodyReader::Sign::nonNegative, 1e12);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    // This tests presence, not value: a quantity of 0 counts as given and passes, while a body
    // with nothing but a note is refused before a transaction starts.
    if (!quantity && !price)
        throw ApiError(400, u"Give a new quantity or a new price."_s);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const qint64 movementId = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, storeId);
        const OrgRecords::Item item = OrgRecords::requireItem(db, caller.orgId, itemId);
        OrgRecords::requireActsOn(caller, store);
        StockLedger ledger(db, services.database.dialect());
        return ledger.change(actorOf(caller), store, item, quantity, price, note, services.clock.nowUtc());
    });
    const QByteArray movement = Views::movement(ctx.db(), ctx.writer(), movementId);
    // The request may hold just one of the two numbers, yet the message names both. They are
    // therefore taken from the recorded movement: with only a price of 12.5 sent, the quantity
    // still comes from there.
    const StockLedger::Moved moved = StockLedger::describe(ctx.db(), movementId);
    return ApiReply::done(200,
                          u"Stock of '%1' in '%2' set to %3 at %4."_s.arg(
                              MessageText::name(moved.itemName), MessageText::name(moved.storeName),
                              MessageText::number(moved.quantity), MessageText::number(moved.price)),
                          movement);
}

ApiReply listMovements(RouteContext &ctx)
{
    // Reads one day from the query string. A parameter that is missing arrives as an empty text;
    // whatever does not parse is answered with 400 under the given label.
    const auto dayOf = [&](const QString &key, const QString &label) {
        const auto day = BusinessClock::parseDayKey(ctx.request().query.queryItemValue(key, QUrl::FullyDecoded));
        if (!day)
            throw ApiError(400, label + u" must be a date written YYYY-MM-DD."_s);
        return *day;
    };
    const QDate start = dayOf(u"start"_s, u"Start date"_s);
    const QDate end = dayOf(u"end"_s, u"End date"_s);
    if (start > end)
        throw ApiError(400, u"The start date must not be after the end date."_s);
    // Both end days count, hence the + 1: in a common year 1 January to 2 April is 91 + 1 = 92
    // days and passes, while 3 April makes 93.
    if (start.daysTo(end) + 1 > 92)
        throw ApiError(400, u"The range may cover at most 92 days."_s);

    const Caller &caller = ctx.caller();
    const BusinessClock &clock = ctx.services().clock;
    // The range is half open: the start of the first day is included, the end of the last one is
    // compared with < and left out.
    const QDateTime from = clock.dayBounds(start).first;
    const QDateTime until = clock.dayBounds(end).second;
    std::optional<Sql> query;
    if (caller.isHead()) {
        query.emplace(ctx.db(), Views::movementSelect() +
                                    u" WHERE mv.org_id = ? AND mv.created_at >= ? AND mv.created_at < ? "
                                    "ORDER BY mv.created_at DESC, mv.id DESC"_s);
        query->bind(caller.orgId).bind(from).bind(until);
    } else {
        // Used for both ends of a movement, so a transfer from store 3 to store 8 is listed for
        // someone who has only store 3. The text holds a placeholder and appears twice, which is
        // why the admin id is bound twice.
        const QString mine = u"SELECT m.store_id FROM admin_store m WHERE m.admin_id = ?"_s;
        query.emplace(ctx.db(), Views::movementSelect() +
                                    u" WHERE mv.org_id = ? AND mv.created_at >= ? AND mv.created_at < ? AND "
                                    "(mv.destination_store_id IN ("_s +
                                    mine + u") OR mv.source_store_id IN ("_s + mine +
                                    u")) ORDER BY mv.created_at DESC, mv.id DESC"_s);
        query->bind(caller.orgId).bind(from).bind(until).bind(caller.adminId).bind(caller.adminId);
    }
    query->exec();
    const RecordWriter writer = ctx.writer();
    // Rows arrive newest first, so days come in descending order.
    JsonStream days;
    days.beginObject();
    QString currentKey;
    while (query->next()) {
        // The 5 is a position in the columns of Views::movementSelect() and must keep pointing at
        // the movement's time. The day is the business day, not the UTC date.
        const QString key = clock.dayOf(query->time(5)).toString(Qt::ISODate);
        // A new key is opened when the day changes, which relies on the ORDER BY: unsorted rows
        // would write the same key twice. Rows of 3, 3 and 1 May give two keys, and 2 May gets
        // none.
        if (key != currentKey) {
            // The key is empty only before the first row, when there is no array to close yet.
            if (!currentKey.isEmpty())
                days.endArray();
            currentKey = key;
            days.key(key);
            days.beginArray();
        }
        Views::writeMovementRow(days, writer, *query);
    }
    // The last day's array is still open here, unless there were no rows at all; then the answer
    // is an empty object.
    if (!currentKey.isEmpty())
        days.endArray();
    days.endObject();
    return ApiReply::ok(days.take());
}
} // namespace

void addInventoryRoutes(Router &router)
{
    router.add("GET", u"/inventory"_s, Router::Access::signedIn, listInventory);
    router.add("POST", u"/inventory"_s, Router::Access::signedIn, addStock).gate =
        refuseEmployee(u"Only a head or a manager can add stock."_s);
    // PUT on the bare path moves stock between stores; setting a quantity or price has a path of
    // its own.
    router.add("PUT", u"/inventory"_s, Router::Access::signedIn, transferStock).gate =
        refuseEmployee(u"Only a head or a manager can transfer stock."_s);
    router.add("PUT", u"/inventory/change"_s, Router::Access::signedIn, changeStock).gate =
        refuseEmployee(u"Only a head or a manager can change stock."_s);
    router.add("GET", u"/inventory/movements"_s, Router::Access::signedIn, listMovements);
}
