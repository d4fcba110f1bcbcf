// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/saleledger.h"

#include "server/db/dberror.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/creditledger.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"
#include "server/domain/salemath.h"
#include "server/domain/stockledger.h"
#include "server/domain/stockmath.h"

#include <QHash>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

// Writes sales together with the stock rows they draw on, keeping both in step inside one
// transaction. For a single sale, record, remove and restore lock the stock row, work out its new
// state with StockMath, write sale and stock, and have CreditLedger reallocate the customer's
// payments if the sale gave credit. For a bulk send, recordBatch runs judgeAndWrite in a
// transaction and repeats it after a unique violation. judgeAndWrite locks all the stock rows
// first, carries their state in memory from sale to sale, and lets BulkWriter queue the inserts.
// Both paths touch stock rows before customers, and that order has to stay the same.
SaleLedger::SaleLedger(const QSqlDatabase &db, Database::Dialect dialect) : m_db(db), m_dialect(dialect)
{
}

std::optional<StockMath::Row> SaleLedger::lockRow(qint64 storeId, qint64 itemId)
{
    // The one way a stock row is read for a change, shared with the stock ledger.
    return StockLedger(m_db, m_dialect).lockRow(storeId, itemId);
}

std::vector<SaleLedger::StoreSums> SaleLedger::sumsByStore(const QSqlDatabase &db, qint64 orgId, const QDateTime &from,
                                                           const QDateTime &until)
{
    // Store by store, each a range of the figures index in store order: a year
    // of sales is summed without being sorted.
    Sql sales(db, u"SELECT store_id, SUM(total_profit), SUM(total_price) FROM sale WHERE org_id = ? AND store_id IN "
                  "(SELECT id FROM store WHERE org_id = ?) AND date >= ? AND date < ? AND NOT is_deleted "
                  "GROUP BY store_id ORDER BY store_id"_s);
    // The organisation is bound twice, once for the sales and once for the store list. A store
    // without a live sale in the range forms no group and so has no entry in the result.
    sales.bind(orgId).bind(orgId).bind(from).bind(until).exec();
    std::vector<StoreSums> sums;
    while (sales.next())
        sums.push_back({sales.id(0), sales.real(1), sales.real(2)});
    return sums;
}

void SaleLedger::requireSellable(const OrgRecords::Store &store, const QDateTime &date, const QDateTime &latest)
{
    if (store.type != StoreType::shop)
        throw ApiError(422,
                       u"Sales are recorded in shops only; '%1' is a storage."_s.arg(MessageText::name(store.name)));
    // `latest` is itself excluded: a sale dated exactly at the end of today already belongs to
    // tomorrow.
    if (date >= latest)
        throw ApiError(422, u"A sale cannot be dated after today."_s);
}

// Sets absolute values, not differences, so they must come from a row read under the lock in the
// same transaction; values from an older read would overwrite another sale's change.
void SaleLedger::writeRow(qint64 storeId, qint64 itemId, double quantity, double price, const QDateTime &at)
{
    const QVariant values[] = {quantity, price, Sql::timeValue(at), storeId, itemId};
    Sql(m_db, u"UPDATE inventory SET quantity = ?, price = ?, updated_at = ? WHERE store_id = ? AND item_id = ?"_s)
        .execValues(values);
}

qint64 SaleLedger::record(const Seller &seller, const OrgRecords::Store &store, const OrgRecords::Item &item,
                          const NewSale &sale, const QDateTime &at)
{
    // The lock comes before the check, so the quantity judged here is still the one in the row
    // when writeRow replaces it.
    const auto row = lockRow(store.id, item.id);
    const double held = row ? row->quantity : 0;
    // A missing row is tested separately from a short one: its `held` of 0 would let a zero
    // quantity pass, and the code below reads row->price.
    if (!row || held < sale.quantity)
        throw ApiError(422, u"Not enough stock: '%1' holds %2 of '%3'."_s.arg(MessageText::name(store.name),
                                                                              MessageText::number(held),
                                                                              MessageText::name(item.name)));
    // The stock row's price at this moment goes into the figures stored with the sale, so a later
    // price change in stock does not alter the sale's recorded profit.
    const SaleMath::Figures figures = SaleMath::of(sale.quantity, sale.unitPrice, row->price);
    const std::optional<double> paid = CreditLedger::storedPaid(figures.totalPrice, sale.paid);
    Sql insert(m_db, u"INSERT INTO sale (org_id, store_id, item_id, admin_id, item_name, admin_name, quantity, "
                     u"unit_price, unit_cost, "
                     "total_price, unit_profit, total_profit, date, created_at, note, is_deleted, client_ref, "
                     "customer_id, paid) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    // The binds follow the column list one for one. Item and seller names are copied into the
    // sale, so a later rename leaves its record as it was.
    insert.bind(seller.orgId)
        .bind(store.id)
        .bind(item.id)
        .bind(seller.adminId)
        .bind(item.name)
        .bind(seller.name)
        .bind(sale.quantity)
        .bind(figures.unitPrice)
        .bind(figures.unitCost)
        .bind(figures.totalPrice)
        .bind(figures.unitProfit)
        .bind(figures.totalProfit)
        .bind(sale.date)
        .bind(at)
        .bind(sale.note)
        .bind(false)
        .bind(sale.clientRef)
        .bind(sale.customerId)
        .bind(paid)
        .exec()
        .next();
    const qint64 id = insert.id(0);
    // Only the quantity is taken from take(); the price goes back as it was read, so selling units
    // does not change what the rest are valued at.
    writeRow(store.id, item.id, StockMath::take({row->quantity, row->price}, sale.quantity).quantity, row->price, at);
    // A stored paid amount marks a credit sale. customerId is then read without a test, so the
    // terms must have been checked before this call. Reallocation comes after the insert because
    // it has to count the new sale.
    if (paid)
        CreditLedger(m_db, m_dialect).reallocate(*sale.customerId);
    return id;
}

std::optional<SaleLedger::Stored> SaleLedger::find(qint64 orgId, qint64 saleId)
{
    // OF sl limits the lock to the sale row, leaving the joined item and store rows free for other
    // transactions. The clause is PostgreSQL syntax, so the SQLite statement goes without it.
    const QString lock = m_dialect == Database::Dialect::postgres ? u" FOR UPDATE OF sl"_s : QString();
    // The CASE hands out the customer only when `paid` is set. A sale that names a customer but
    // was paid in full therefore comes back without a creditCustomerId, and remove() and restore()
    // leave that customer's payments alone. Deleted sales and inactive items are found too and
    // reported through their flags, so the caller has to look at those.
    Sql query(m_db, u"SELECT sl.id, sl.store_id, sl.item_id, sl.admin_id, i.name, s.name, sl.quantity, sl.unit_cost, "
                    u"sl.is_deleted, "
                    "i.is_active, CASE WHEN sl.paid IS NULL THEN NULL ELSE sl.customer_id END "
                    "FROM sale sl JOIN item i ON i.id = sl.item_id JOIN store s ON s.id = sl.store_id "
                    "WHERE sl.id = ? AND sl.org_id = ?"_s +
                        lock);
    query.bind(saleId).bind(orgId).exec();
    if (!query.next())
        return std::nullopt;
    Stored sale;
    sale.id = query.id(0);
    sale.storeId = query.id(1);
    sale.itemId = query.id(2);
    sale.adminId = query.id(3);
    sale.itemName = query.text(4);
    sale.storeName = query.text(5);
    sale.quantity = query.real(6);
    sale.unitCost = query.real(7);
    sale.deleted = query.flag(8);
    sale.itemActive = query.flag(9);
    sale.creditCustomerId = query.optionalId(10);
    return sale;
}

// Adds the units back on each call without looking at sale.deleted, so it must be called only for
// a live sale that find() has locked in the same transaction.
void SaleLedger::remove(const Stored &sale, const std::optional<QString> &reason, qint64 byAdminId, const QDateTime &at)
{
    // Rows are never removed, but a sale outliving its row must still give its units back.
    Sql(m_db,
        u"INSERT INTO inventory (org_id, store_id, item_id, quantity, price, created_at, updated_at) "
        "SELECT org_id, store_id, item_id, 0, 0, ?, ? FROM sale WHERE id = ? ON CONFLICT (store_id, item_id) DO NOTHING"_s)
        .bind(at)
        .bind(at)
        .bind(sale.id)
        .exec();
    // Read after the insert above, so the lock also covers a row that was just created with
    // quantity 0. An existing row was left untouched by the insert.
    const StockMath::Row row = lockRow(sale.storeId, sale.itemId).value_or(StockMath::Row{});
    // Unlike a sale, a return can change the row's price as well, because the units come back at
    // the cost recorded with the sale. That is why both results are written.
    const StockMath::Row after = StockMath::add({row.quantity, row.price}, sale.quantity, sale.unitCost);
    writeRow(sale.storeId, sale.itemId, after.quantity, after.price, at);
    Sql(m_db, u"UPDATE sale SET is_deleted = ?, delete_reason = ?, deleted_at = ?, deleted_by_id = ? WHERE id = ?"_s)
        .bind(true)
        .bind(reason)
        .bind(at)
        .bind(byAdminId)
        .bind(sale.id)
        .exec();
    // The sale must already be marked deleted here, so that the reallocation no longer counts it.
    if (sale.creditCustomerId)
        CreditLedger(m_db, m_dialect).reallocate(*sale.creditCustomerId);
}

// Takes the units again under the same check as record(), since they may have been sold elsewhere
// after the deletion. The sale keeps its recorded figures, even if the stock row's price has
// changed in the meantime.
void SaleLedger::restore(const Stored &sale, const QDateTime &at)
{
    const auto row = lockRow(sale.storeId, sale.itemId);
    const double held = row ? row->quantity : 0;
    if (!row || held < sale.quantity)
        throw ApiError(
            422, u"Not enough stock to restore this sale: '%1' holds %2 of '%3'."_s.arg(
                     MessageText::name(sale.storeName), MessageText::number(held), MessageText::name(sale.itemName)));
    writeRow(sale.storeId, sale.itemId, StockMath::take({row->quantity, row->price}, sale.quantity).quantity,
             row->price, at);
    Sql(m_db,
        u"UPDATE sale SET is_deleted = ?, delete_reason = NULL, deleted_at = NULL, deleted_by_id = NULL WHERE id = ?"_s)
        .bind(false)
        .bind(sale.id)
        .exec();
    // Runs after the deletion is cleared, so the reallocation sees the sale as owing again.
    if (sale.creditCustomerId)
        CreditLedger(m_db, m_dialect).reallocate(*sale.creditCustomerId);
}

std::optional<qint64> SaleLedger::findBulkCopy(qint64 sellerId, qint64 clientRef, qint64 storeId, qint64 itemId,
                                               const QDateTime &date, double quantity, double unitPrice)
{
    // The id alone does not make a copy: reference 41 sent for 2 units and then again for 3 finds
    // nothing here, and the second is judged as a new sale. Note, customer and paid amount are not
    // compared, so a difference in those alone still counts as a copy.
    Sql query(
        m_db,
        u"SELECT id FROM sale WHERE admin_id = ? AND client_ref = ? AND store_id = ? AND item_id = ? AND date = ? "
        "AND quantity = ? AND unit_price = ? AND client_ref IS NOT NULL"_s);
    query.bind(sellerId).bind(clientRef).bind(storeId).bind(itemId).bind(date).bind(quantity).bind(unitPrice).exec();
    if (!query.next())
        return std::nullopt;
    return query.id(0);
}

QSet<qint64> SaleLedger::usedClientRefs(qint64 sellerId, const QSet<qint64> &clientRefs)
{
    constexpr qsizetype places = Sql::listPlaces;
    // "client_ref IN" alone lets SQLite look each one up in the bulk index; an
    // added "IS NOT NULL" turns the lookups into a scan of the seller's sales.
    static const QString sqliteStatement =
        u"SELECT client_ref FROM sale WHERE admin_id = ? AND client_ref IN ("_s + Sql::places(places) + u')';
    // PostgreSQL's generic plan of that list, made for a seller of average
    // size, walks every bulk sale of the seller and filters the ids: tens of
    // milliseconds for a busy till, all of it inside the batch's locks. One
    // lookup per id on both leading columns of the bulk index costs the same
    // for any seller.
    static const QString postgresStatement = [] {
        QString text = u"SELECT v.ref FROM (VALUES (CAST(? AS BIGINT))"_s;
        for (qsizetype n = 1; n < places; ++n)
            text += u", (?)"_s;
        // The seller's place comes after the list of ids here, but before it in the SQLite text;
        // the binds below follow suit. LIMIT 1 stops at the first sale found for an id.
        return text + u") AS v(ref) CROSS JOIN LATERAL (SELECT 1 FROM sale WHERE sale.admin_id = ? AND "
                      u"sale.client_ref = v.ref LIMIT 1) AS hit"_s;
    }();
    const bool postgres = m_dialect == Database::Dialect::postgres;
    QSet<qint64> used;
    const QList<qint64> refs = clientRefs.values();
    for (qsizetype from = 0; from < refs.size(); from += places) {
        Sql query(m_db, postgres ? postgresStatement : sqliteStatement);
        if (!postgres)
            query.bind(sellerId);
        // Fills the places left over in the last chunk with its last id. With 5 ids the index
        // stops at 4, so the fifth is bound repeatedly. PostgreSQL may then return that id more
        // than once, which the set absorbs.
        for (qsizetype n = 0; n < places; ++n)
            query.bind(refs.at(std::min(from + n, refs.size() - 1)));
        if (postgres)
            query.bind(sellerId);
        query.exec();
        while (query.next())
            used.insert(query.id(0));
    }
    return used;
}

namespace {
// Values per row in stockUpdate's list; writeStocks must append exactly this many for each row, in
// the order store, item, quantity, price.
constexpr qsizetype stockFields = 4;

// The time's place stands in the SET clause, ahead of the list, so it is bound once and first. For
// 2 rows the text has 1 + 2 × 4 = 9 places. A stock row named twice in the list would be matched
// by two new values, so the rows must be distinct.
QString stockUpdate(qsizetype rows)
{
    // The first row's casts give PostgreSQL the types of the list's columns;
    // both dialects name them column1, column2, ….
    QString text =
        u"UPDATE inventory SET quantity = v.column3, price = v.column4, updated_at = ? FROM (VALUES "
        u"(CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION))"_s;
    for (qsizetype row = 1; row < rows; ++row)
        text += u", (?, ?, ?, ?)"_s;
    text += u") AS v WHERE inventory.store_id = v.column1 AND inventory.item_id = v.column2"_s;
    return text;
}
} // namespace

void SaleLedger::writeStocks(const std::vector<StockWrite> &rows, const QDateTime &at)
{
    QVariantList values;
    values.reserve(qsizetype(rows.size()) * stockFields + 1);
    const QVariant updated = Sql::timeValue(at);
    // Statements of 32, 16, … 1 rows, as for the sales of a batch.
    size_t from = 0;
    // Each size is used as long as enough rows remain, then halved: 70 rows go out as 32, 32, 4
    // and 2. Size 1 takes whatever is left, so no row stays behind.
    for (qsizetype size = 32; size > 0; size /= 2) {
        while (rows.size() - from >= size_t(size)) {
            values.clear();
            values << updated;
            for (size_t n = from; n < from + size_t(size); ++n)
                values << QVariant(rows[n].storeId) << QVariant(rows[n].itemId) << QVariant(rows[n].row.quantity)
                       << QVariant(rows[n].row.price);
            Sql(m_db, stockUpdate(size)).execValues(values);
            from += size_t(size);
        }
    }
}

namespace {
// Columns per sale. It has to agree with the column list and places in saleInsert and with the
// values add() appends, because flush() and insert() find a sale's values by multiplying with it.
constexpr qsizetype saleFields = 19;

QString saleInsert(qsizetype rows)
{
    QString text =
        u"INSERT INTO sale (org_id, store_id, item_id, admin_id, item_name, admin_name, quantity, unit_price, "
        u"unit_cost, total_price, unit_profit, total_profit, date, created_at, note, is_deleted, client_ref, "
        u"customer_id, paid) VALUES "_s;
    for (qsizetype row = 0; row < rows; ++row)
        text += row == 0 ? u"(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s
                         : u", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    return text;
}
} // namespace

// Keeps a reference to the ledger, whose connection the inserts use, so the writer must not
// outlive it.
SaleLedger::BulkWriter::BulkWriter(SaleLedger &ledger, const Seller &seller, const QDateTime &at)
    : m_ledger(ledger), m_seller(seller), m_at(at)
{
}

// Knows the stock only through `row`, so the caller has to pass the returned row back in for the
// next sale of the same item and store. With 5 held and two sales of 3, the first returns 2 and
// the second is refused, although the table still says 5.
StockMath::Row SaleLedger::BulkWriter::add(const OrgRecords::Store &store, const OrgRecords::Item &item,
                                           const NewSale &sale, const std::optional<StockMath::Row> &row)
{
    const double held = row ? row->quantity : 0;
    // Thrown before anything is queued, so a refused sale leaves neither a partial record in
    // m_values nor a changed row.
    if (!row || held < sale.quantity)
        throw ApiError(422, u"Not enough stock: '%1' holds %2 of '%3'."_s.arg(MessageText::name(store.name),
                                                                              MessageText::number(held),
                                                                              MessageText::name(item.name)));
    const SaleMath::Figures figures = SaleMath::of(sale.quantity, sale.unitPrice, row->price);
    const std::optional<double> paid = CreditLedger::storedPaid(figures.totalPrice, sale.paid);
    // Appends the values in saleInsert's column order. An absent note, reference, customer or paid
    // amount still takes its slot as a typed null; leaving it out would shift the values of the
    // sales behind it.
    m_values << QVariant(m_seller.orgId) << QVariant(store.id) << QVariant(item.id) << QVariant(m_seller.adminId)
             << QVariant(item.name) << QVariant(m_seller.name) << QVariant(sale.quantity) << QVariant(figures.unitPrice)
             << QVariant(figures.unitCost) << QVariant(figures.totalPrice) << QVariant(figures.unitProfit)
             << QVariant(figures.totalProfit) << Sql::timeValue(sale.date) << Sql::timeValue(m_at)
             << (sale.note ? QVariant(*sale.note) : QVariant(QMetaType(QMetaType::QString))) << QVariant(false)
             << (sale.clientRef ? QVariant(*sale.clientRef) : QVariant(QMetaType(QMetaType::LongLong)))
             << (sale.customerId ? QVariant(*sale.customerId) : QVariant(QMetaType(QMetaType::LongLong)))
             << (paid ? QVariant(*paid) : QVariant(QMetaType(QMetaType::Double)));
    return {StockMath::take({row->quantity, row->price}, sale.quantity).quantity, row->price};
}

void SaleLedger::BulkWriter::flush()
{
    // Statements of 64, 32, … 1 rows: a handful of prepared texts cover any batch.
    const qsizetype rows = m_values.size() / saleFields;
    qsizetype from = 0;
    // For example, 100 queued sales go out as 64, 32 and 4. An empty queue runs no statement, so
    // flushing twice in a row does no harm.
    for (qsizetype size = 64; size > 0; size /= 2) {
        while (rows - from >= size) {
            insert(from, size);
            from += size;
        }
    }
    // A batch may flush several times, so the inserted sales must leave the queue or the next
    // flush would insert them again.
    m_values.clear();
}

void SaleLedger::BulkWriter::insert(qsizetype from, qsizetype count)
{
    Sql insert(m_ledger.m_db, saleInsert(count));
    // Passes a window of the queue without copying it. For 32 sales starting at sale 64 it begins
    // at value 64 × 19 = 1216 and spans 608 values.
    insert.execValues(std::span(m_values.constData() + from * saleFields, size_t(count * saleFields)));
}

std::vector<SaleLedger::BatchFate> SaleLedger::recordBatch(Database &database, const Caller &caller,
                                                           const std::vector<BatchInput> &inputs,
                                                           const BusinessClock &clock)
{
    return recordBatch(caller, inputs, clock,
                       [&database](const auto &work) { Transaction::runShared(database, work); });
}

std::vector<SaleLedger::BatchFate> SaleLedger::recordBatch(const Caller &caller, const std::vector<BatchInput> &inputs,
                                                           const BusinessClock &clock, const Runner &inTransaction)
{
    // Worked out once, before the first round, so a repeated batch is judged against the same end
    // of day even if midnight passes between rounds.
    const QDateTime latest = clock.dayBounds(clock.today()).second;
    std::vector<BatchFate> fates;
    const auto attempt = [&](Transaction &transaction) {
        SaleLedger ledger(transaction.db(), transaction.database().dialect());
        // Replaces the whole answer, so nothing from a round that was rolled back remains in it.
        fates = ledger.judgeAndWrite(caller, inputs, latest, clock.nowUtc());
    };
    // At most three rounds: a unique violation in the first or second starts the batch again in a
    // new transaction, and in the third it is passed on. Other errors leave at once.
    for (int round = 1;; ++round) {
        try {
            inTransaction(attempt);
            return fates;
        } catch (const DbError &error) {
            // A copy committed by a concurrent send that the lock order did not
            // hold back: the batch runs again and finds it.
            if (!error.isUniqueViolation() || round >= 3)
                throw;
        }
    }
}

std::vector<SaleLedger::BatchFate> SaleLedger::judgeAndWrite(const Caller &caller,
                                                             const std::vector<BatchInput> &inputs,
                                                             const QDateTime &latest, const QDateTime &now)
{
    // Each sale is judged in memory against the stock rows read once under the
    // batch's lock, so a refused one writes nothing and needs no savepoint; the
    // recorded ones are inserted a few dozen per statement and each stock row is
    // written once.
    std::vector<BatchFate> fates(inputs.size());

    // Concurrent batches lock their stock rows in one order, so they queue
    // instead of deadlocking; a sale's copy always names the same row, so the
    // copies read below include any batch that held it before.
    std::vector<std::pair<qint64, qint64>> rows;
    QSet<qint64> refs;
    QSet<qint64> itemIds;
    QSet<qint64> customerIds;
    rows.reserve(inputs.size());
    for (const BatchInput &input : inputs) {
        rows.emplace_back(input.storeId, input.itemId);
        // Read without a test, so each input must carry a clientRef.
        refs.insert(*input.sale.clientRef);
        itemIds.insert(input.itemId);
        if (input.sale.customerId)
            customerIds.insert(*input.sale.customerId);
    }
    // unique() only drops neighbouring duplicates, so the sort is needed for that as well as for
    // the lock order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The state of one stock row as the batch goes on: `row` is what the accepted sales have left,
    // and `taken` tells whether one was accepted, so that untouched rows are not written.
    struct Held
    {
        std::optional<StockMath::Row> row;
        bool taken = false;
    };
    QHash<std::pair<qint64, qint64>, Held> held;
    const auto locked = StockLedger(m_db, m_dialect).lockRows(rows);
    for (const auto &row : rows) {
        const auto it = locked.constFind(row);
        // A pair without a stock row is kept with an empty `row`, so add() refuses its sales as
        // holding 0.
        held.insert(row, Held{it == locked.cend() ? std::nullopt : std::optional(*it), false});
    }
    // Only a sale whose id the seller has used before can be a copy.
    QSet<qint64> usedRefs = usedClientRefs(caller.adminId, refs);

    // A batch names a few items and shops many times: each is read once.
    const QHash<qint64, OrgRecords::Item> items = OrgRecords::findItems(m_db, caller.orgId, itemIds.values());
    // Read only: reallocate() locks each customer whose credit the batch changes, after the stock rows.
    CreditLedger credit(m_db, m_dialect);
    // Without a named customer the query is skipped.
    const QHash<qint64, CreditLedger::Customer> customers =
        customerIds.isEmpty() ? QHash<qint64, CreditLedger::Customer>()
                              : credit.findCustomers(caller.orgId, customerIds.values());
    QSet<qint64> owing; // the customers whose credit the batch changed
    QHash<qint64, OrgRecords::Store> stores;
    BulkWriter writer(*this, {caller.orgId, caller.adminId, caller.fullName()}, now);
    for (size_t index = 0; index < inputs.size(); ++index) {
        const BatchInput &input = inputs[index];
        BatchFate &fate = fates[index];
        const auto isCopy = [&] {
            // The set check spares a query for references the seller has not used. When one was
            // used, the queue is flushed first, because an earlier sale of this same batch may be
            // the match and is not in the table until then.
            if (!usedRefs.contains(*input.sale.clientRef))
                return false;
            writer.flush();
            return findBulkCopy(caller.adminId, *input.sale.clientRef, input.storeId, input.itemId, input.sale.date,
                                input.sale.quantity, input.sale.unitPrice)
                .has_value();
        };
        // Asked before the rules, so a sale sent again is still answered as a copy when its store
        // has since become inactive or its stock has run out.
        if (isCopy()) {
            fate.kind = BatchFate::Kind::copy;
            continue;
        }
        // Only refusals are caught for a single sale. A database error leaves the loop and ends
        // the attempt for the whole batch.
        try {
            // The checks of a single sale, in its order.
            const OrgRecords::Item &item = OrgRecords::requireItem(items, input.itemId);
            auto store = stores.constFind(input.storeId);
            // A store is kept only once it has been found; for a missing one requireStore throws
            // before the insert, so each sale naming it asks again and gets its own refusal.
            if (store == stores.cend())
                store = stores.insert(input.storeId, OrgRecords::requireStore(m_db, caller.orgId, input.storeId));
            if (input.sale.customerId)
                CreditLedger::requireCustomer(customers, *input.sale.customerId);
            OrgRecords::requireActsOn(caller, *store);
            requireSellable(*store, input.sale.date, latest);
            // The cost is given as 0 because only totalPrice is used from these figures. The
            // result is kept to tell below whether the sale changes the customer's credit.
            const qint64 given =
                CreditLedger::requireTerms(SaleMath::of(input.sale.quantity, input.sale.unitPrice, 0).totalPrice,
                                           input.sale.paid, input.sale.customerId.has_value());
            Held &row = held[{input.storeId, input.itemId}];
            // The new state is stored only if add() returns. When it throws, `row` and `taken`
            // stay as the previous sale left them, and the next sale is judged against that.
            row.row = writer.add(*store, item, input.sale, row.row);
            row.taken = true;
            if (given > 0)
                owing.insert(*input.sale.customerId);
            // Makes a repeat within the batch detectable: if the same sale comes twice, the first
            // is recorded and the second finds its reference here, flushes the queue and is
            // answered as a copy.
            usedRefs.insert(*input.sale.clientRef);
            fate.kind = BatchFate::Kind::recorded;
        } catch (const ApiError &error) {
            fate.kind = BatchFate::Kind::refused;
            fate.reason = error.output();
        }
    }
    // The remaining sales must be in the table before the reallocations below, which work from the
    // customers' recorded sales.
    writer.flush();
    std::vector<StockWrite> taken;
    // The hash has no fixed order, which does not matter here: the rows were locked in sorted
    // order at the start, so writing them waits for no other batch.
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (it->taken)
            taken.push_back({it.key().first, it.key().second, *it->row});
    }
    writeStocks(taken, now);
    QList<qint64> owingIds = owing.values();
    // reallocate() locks the customer, so the ids are put in ascending order to keep two batches
    // with the same customers from waiting for each other.
    std::sort(owingIds.begin(), owingIds.end());
    for (const qint64 customerId : owingIds)
        credit.reallocate(customerId);
    return fates;
}
