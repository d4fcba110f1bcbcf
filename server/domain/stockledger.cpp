// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/stockledger.h"

#include "server/db/sql.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

// Keeps each store's quantity and average price of an item in step with a log of movements. The
// three operations share one path: lock the current row, let StockMath work out the new one, write
// it back, then insert a movement and return its id. add and transfer first create a missing
// receiving row, while change insists on one that exists. The object holds just the connection and
// the dialect, which decides whether reads carry a row lock. Callers must have a transaction open,
// as the steps are separate statements.
StockLedger::StockLedger(const QSqlDatabase &db, Database::Dialect dialect) : m_db(db), m_dialect(dialect)
{
}

std::optional<StockMath::Row> StockLedger::lockRow(qint64 storeId, qint64 itemId)
{
    const QString lock = m_dialect == Database::Dialect::postgres ? u" FOR UPDATE"_s : QString();
    Sql query(m_db, u"SELECT quantity, price FROM inventory WHERE store_id = ? AND item_id = ?"_s + lock);
    query.bind(storeId).bind(itemId).exec();
    if (!query.next())
        return std::nullopt;
    return StockMath::Row{query.real(0), query.real(1)};
}

QHash<std::pair<qint64, qint64>, StockMath::Row>
StockLedger::lockRows(const std::vector<std::pair<qint64, qint64>> &rows)
{
    // ORDER BY under FOR UPDATE locks the rows as they leave the sort: ascending,
    // like concurrent batches and single sales.
    const QString statement = u"SELECT item_id, quantity, price FROM inventory WHERE store_id = ? AND item_id IN ("_s +
                              Sql::places(Sql::listPlaces) + u") ORDER BY item_id"_s +
                              (m_dialect == Database::Dialect::postgres ? u" FOR UPDATE"_s : QString());
    QHash<std::pair<qint64, qint64>, StockMath::Row> found;
    for (size_t from = 0; from < rows.size();) {
        const qint64 storeId = rows[from].first;
        // A run ends at the next store or after listPlaces rows, whichever comes first, because
        // one statement names a single store and has a fixed number of places.
        size_t until = from;
        while (until < rows.size() && rows[until].first == storeId && until - from < size_t(Sql::listPlaces))
            ++until;
        Sql query(m_db, statement);
        query.bind(storeId);
        // A short run is filled up by repeating its last item: with 4 places, items 7, 8, 9 are
        // bound as 7, 8, 9, 9. A repeat inside IN does not return the row twice, and the statement
        // text stays the same for every run.
        for (size_t n = 0; n < size_t(Sql::listPlaces); ++n)
            query.bind(rows[std::min(from + n, until - 1)].second);
        query.exec();
        // Pairs without a row are simply absent from the result, so callers must look them up with
        // that in mind.
        while (query.next())
            found.insert({storeId, query.id(0)}, StockMath::Row{query.real(1), query.real(2)});
        from = until;
    }
    return found;
}

void StockLedger::ensureRow(const Actor &actor, qint64 storeId, qint64 itemId, const QDateTime &at)
{
    // A row already there keeps its quantity and price; a new one starts at zero, which gives the
    // lock that follows something to hold.
    Sql(m_db, u"INSERT INTO inventory (org_id, store_id, item_id, quantity, price, created_at, updated_at) "
              "VALUES (?, ?, ?, 0, 0, ?, ?) ON CONFLICT (store_id, item_id) DO NOTHING"_s)
        .bind(actor.orgId)
        .bind(storeId)
        .bind(itemId)
        .bind(at)
        .bind(at)
        .exec();
}

void StockLedger::writeRow(qint64 storeId, qint64 itemId, const StockMath::Row &row, const QDateTime &at)
{
    // Writes absolute values, not differences, so the row must have been read under its lock;
    // otherwise a concurrent change would be overwritten.
    Sql(m_db, u"UPDATE inventory SET quantity = ?, price = ?, updated_at = ? WHERE store_id = ? AND item_id = ?"_s)
        .bind(row.quantity)
        .bind(row.price)
        .bind(at)
        .bind(storeId)
        .bind(itemId)
        .exec();
}

// source is given for transfers alone and the previous values for corrections alone; they are
// stored as null otherwise.
qint64 StockLedger::writeMovement(const Actor &actor, qint64 itemId, const QString &type, double quantity, double price,
                                  const std::optional<QString> &note, std::optional<qint64> source, qint64 destination,
                                  std::optional<double> previousQuantity, std::optional<double> previousPrice,
                                  const QDateTime &at)
{
    Sql insert(
        m_db,
        u"INSERT INTO inventory_movement (org_id, item_id, movement_type, quantity, price, note, source_store_id, "
        "destination_store_id, admin_id, previous_quantity, previous_price, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    insert.bind(actor.orgId)
        .bind(itemId)
        .bind(type)
        .bind(quantity)
        .bind(price)
        .bind(note)
        .bind(source)
        .bind(destination)
        .bind(actor.adminId)
        .bind(previousQuantity)
        .bind(previousPrice)
        .bind(at)
        .exec();
    insert.next();
    return insert.id(0);
}

qint64 StockLedger::add(const Actor &actor, const OrgRecords::Store &store, const OrgRecords::Item &item,
                        double quantity, double price, const std::optional<QString> &note, const QDateTime &at)
{
    // This comes before lockRow because FOR UPDATE cannot lock a row that does not exist, and two
    // first deliveries could then both start from zero.
    ensureRow(actor, store.id, item.id, at);
    const StockMath::Row before = lockRow(store.id, item.id).value_or(StockMath::Row{});
    // The price becomes the weighted average: 10 held at 2 plus 30 bought at 4 gives 40 at (20 +
    // 120) / 40 = 3.5. The movement below records the 30 at 4, not the result.
    writeRow(store.id, item.id, StockMath::add(before, quantity, price), at);
    return writeMovement(actor, item.id, u"ADD"_s, quantity, price, note, std::nullopt, store.id, std::nullopt,
                         std::nullopt, at);
}

qint64 StockLedger::transfer(const Actor &actor, const OrgRecords::Store &from, const OrgRecords::Store &to,
                             const OrgRecords::Item &item, double quantity, const std::optional<QString> &note,
                             const QDateTime &at)
{
    // With one store the query below would return a single row, taken as the source, and the
    // second write would replace the first: sending 3 of 10 would leave 3.
    if (from.id == to.id)
        throw ApiError(422, u"Choose two different stores."_s);
    // Just the receiving row is created; a source without one is refused below, and the caller's
    // rollback then removes this row again.
    ensureRow(actor, to.id, item.id, at);
    // Both rows locked in one statement, in ascending store order, so two
    // transfers in opposite directions cannot deadlock on them.
    const QString lock = m_dialect == Database::Dialect::postgres ? u" FOR UPDATE"_s : QString();
    Sql rows(
        m_db,
        u"SELECT store_id, quantity, price FROM inventory WHERE item_id = ? AND store_id IN (?, ?) ORDER BY store_id"_s +
            lock);
    rows.bind(item.id).bind(from.id).bind(to.id).exec();
    std::optional<StockMath::Row> source;
    StockMath::Row destination;
    while (rows.next()) {
        const StockMath::Row row{rows.real(1), rows.real(2)};
        if (rows.id(0) == from.id)
            source = row;
        else
            destination = row;
    }
    const double held = source ? source->quantity : 0;
    // The test for a missing source is needed besides the quantity, since a quantity of 0 would
    // pass the comparison and source is dereferenced below.
    if (!source || held < quantity)
        throw ApiError(422, u"Not enough stock: '%1' holds %2 of '%3'."_s.arg(
                                MessageText::name(from.name), MessageText::number(held), MessageText::name(item.name)));
    // The goods travel at the source's average price. Sending 4 from 10 held at 2 to a store with
    // 4 at 3 leaves 6 at 2 and gives 8 at (12 + 8) / 8 = 2.5.
    writeRow(from.id, item.id, StockMath::take(*source, quantity), at);
    writeRow(to.id, item.id, StockMath::add(destination, quantity, source->price), at);
    return writeMovement(actor, item.id, u"TRANSFER"_s, quantity, source->price, note, from.id, to.id, std::nullopt,
                         std::nullopt, at);
}

qint64 StockLedger::change(const Actor &actor, const OrgRecords::Store &store, const OrgRecords::Item &item,
                           std::optional<double> quantity, std::optional<double> price,
                           const std::optional<QString> &note, const QDateTime &at)
{
    const auto before = lockRow(store.id, item.id);
    if (!before)
        throw ApiError(
            404, u"'%1' has no stock in '%2'."_s.arg(MessageText::name(item.name), MessageText::name(store.name)));
    // A null pointer tells StockMath to keep the current value, so an absent quantity or price
    // stays as it was.
    const StockMath::Row after = StockMath::change(*before, quantity ? &*quantity : nullptr, price ? &*price : nullptr);
    writeRow(store.id, item.id, after, at);
    // Logs the whole row after and before, even for a value left alone: correcting 5 at 2 to a
    // quantity of 8 records 8 at 2, previously 5 at 2.
    return writeMovement(actor, item.id, u"CHANGE"_s, after.quantity, after.price, note, std::nullopt, store.id,
                         before->quantity, before->price, at);
}

StockLedger::Moved StockLedger::describe(const QSqlDatabase &db, qint64 movementId)
{
    // The destination is filled in for every movement type, so this join also finds the store of
    // an ADD or CHANGE. The movement must exist, as next() is not checked.
    Sql names(db, u"SELECT i.name, s.name, mv.quantity, mv.price FROM inventory_movement mv JOIN item i ON i.id = "
                  "mv.item_id JOIN store s ON s.id = mv.destination_store_id WHERE mv.id = ?"_s);
    names.bind(movementId).exec().next();
    return {names.text(0), names.text(1), names.real(2), names.real(3)};
}
