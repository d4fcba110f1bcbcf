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
Router::Gate refuseEmployee(const QString &text)
{
    return [text](const Caller &caller) {
        if (caller.role == AdminRole::employee)
            throw ApiError(403, text);
    };
}

StockLedger::Actor actorOf(const Caller &caller)
{
    return {caller.orgId, caller.adminId};
}

QByteArray writeInventoryList(RouteContext &ctx)
{
    const Caller &caller = ctx.caller();
    const QSqlDatabase db = ctx.db();
    const Views::StoreFilter visible = Views::visibleStores(caller);
    const RecordWriter writer = ctx.writer();

    // A store stands in a third of the rows and an item in one per store: each is
    // read and written once, and its text copied into the rows that embed it.
    // Items are left open for the row's own "sales".
    QHash<qint64, QByteArray> stores;
    QHash<qint64, QByteArray> items;
    const QString storeSelect = u"SELECT "_s + RecordWriter::storeColumns(u"s"_s) + u" FROM store s WHERE "_s;
    const QString itemSelect = u"SELECT "_s + RecordWriter::itemColumns(u"i"_s) + u" FROM item i WHERE "_s;
    const auto keepStores = [&](Sql &rows) {
        while (rows.next()) {
            stores.insert(rows.id(0), RecordWriter::text([&](JsonStream &out) { writer.writeStore(out, rows, 0); }));
        }
    };
    const auto keepItems = [&](Sql &rows) {
        while (rows.next()) {
            items.insert(rows.id(0), RecordWriter::text([&](JsonStream &out) {
                             writer.writeItem(out, rows, 0, RecordWriter::Close::leaveOpen);
                         }));
        }
    };
    {
        Sql rows(db, storeSelect + u"s.id IN ("_s + visible.sql + u")"_s);
        keepStores(rows.bind(visible.value).exec());
    }
    {
        Sql rows(db, itemSelect + u"i.org_id = ? AND i.is_active"_s);
        keepItems(rows.bind(caller.orgId).exec());
    }

    Sql query(db, u"SELECT "_s + RecordWriter::inventoryColumns(u"inv"_s) + u", "_s +
                      RecordWriter::saleColumns(u"sl"_s) +
                      u" FROM inventory inv JOIN store s ON s.id = inv.store_id JOIN item i ON i.id = inv.item_id "
                      "LEFT JOIN sale sl ON sl.id = (SELECT x.id FROM sale x WHERE x.store_id = inv.store_id "
                      "AND x.item_id = inv.item_id AND NOT x.is_deleted ORDER BY x.date DESC, x.id DESC LIMIT 1) "
                      "WHERE inv.org_id = ? AND i.is_active AND inv.store_id IN ("_s +
                      visible.sql + u") ORDER BY inv.updated_at DESC, inv.id DESC"_s);
    query.bind(caller.orgId).bind(visible.value).exec();
    constexpr int storeIdAt = 5;
    constexpr int itemIdAt = 6;
    constexpr int saleAt = RecordWriter::inventoryWidth;
    JsonStream list;
    list.beginArray();
    while (query.next()) {
        const qint64 storeId = query.id(storeIdAt);
        const qint64 itemId = query.id(itemIdAt);
        // One created or changed between the reads above and this one is read now.
        if (!stores.contains(storeId)) {
            Sql rows(db, storeSelect + u"s.id = ?"_s);
            keepStores(rows.bind(storeId).exec());
        }
        if (!items.contains(itemId)) {
            Sql rows(db, itemSelect + u"i.id = ?"_s);
            keepItems(rows.bind(itemId).exec());
        }
        const auto store = stores.constFind(storeId);
        const auto item = items.constFind(itemId);
        if (store == stores.cend() || item == items.cend())
            continue;
        writer.writeInventory(list, query, 0, RecordWriter::Close::leaveOpen);
        list.key(u"store"_s);
        list.raw(*store);
        list.key(u"item"_s);
        list.raw(*item);
        list.key(u"sales"_s);
        list.beginArray();
        if (!query.isNull(saleAt))
            writer.writeSale(list, query, saleAt);
        list.endArray();
        list.endObject();
        list.endObject();
    }
    list.endArray();
    return list.take();
}

ApiReply listInventory(RouteContext &ctx)
{
    return ctx.keptList("inventory", true, [&] { return writeInventoryList(ctx); });
}

ApiReply addStock(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const qint64 storeId = body.requireId(u"store_id"_s);
    const qint64 itemId = body.requireId(u"item_id"_s);
    const double quantity = body.requireNumber(u"quantity"_s, BodyReader::Sign::positive, 1e9);
    const double price = body.requireNumber(u"price"_s, BodyReader::Sign::nonNegative, 1e12);
    const std::optional<QString> note = body.optionalText(u"note"_s, 1000);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    QString text;
    const qint64 movementId = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, storeId);
        const OrgRecords::Item item = OrgRecords::requireItem(db, caller.orgId, itemId);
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
    const StockLedger::Moved moved = StockLedger::describe(ctx.db(), movementId);
    return ApiReply::done(200,
                          u"Stock of '%1' in '%2' set to %3 at %4."_s.arg(
                              MessageText::name(moved.itemName), MessageText::name(moved.storeName),
                              MessageText::number(moved.quantity), MessageText::number(moved.price)),
                          movement);
}

ApiReply listMovements(RouteContext &ctx)
{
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
    if (start.daysTo(end) + 1 > 92)
        throw ApiError(400, u"The range may cover at most 92 days."_s);

    const Caller &caller = ctx.caller();
    const BusinessClock &clock = ctx.services().clock;
    const QDateTime from = clock.dayBounds(start).first;
    const QDateTime until = clock.dayBounds(end).second;
    std::optional<Sql> query;
    if (caller.isHead()) {
        query.emplace(ctx.db(), Views::movementSelect() +
                                    u" WHERE mv.org_id = ? AND mv.created_at >= ? AND mv.created_at < ? "
                                    "ORDER BY mv.created_at DESC, mv.id DESC"_s);
        query->bind(caller.orgId).bind(from).bind(until);
    } else {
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
        const QString key = clock.dayOf(query->time(5)).toString(Qt::ISODate);
        if (key != currentKey) {
            if (!currentKey.isEmpty())
                days.endArray();
            currentKey = key;
            days.key(key);
            days.beginArray();
        }
        Views::writeMovementRow(days, writer, *query);
    }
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
    router.add("PUT", u"/inventory"_s, Router::Access::signedIn, transferStock).gate =
        refuseEmployee(u"Only a head or a manager can transfer stock."_s);
    router.add("PUT", u"/inventory/change"_s, Router::Access::signedIn, changeStock).gate =
        refuseEmployee(u"Only a head or a manager can change stock."_s);
    router.add("GET", u"/inventory/movements"_s, Router::Access::signedIn, listMovements);
}
