// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/db/database.h"
#include "server/domain/businessclock.h"
#include "server/domain/caller.h"
#include "server/domain/orgrecords.h"
#include "server/domain/stockmath.h"

#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

class Transaction;

/// Sales over the database: recording one takes its units from the shop's
/// stock row and writes the sale with its figures (SaleMath); deleting returns
/// the units at the sale's recorded cost; restoring takes them again. Each runs
/// inside the caller's transaction with the stock row locked (FOR UPDATE on
/// PostgreSQL; SQLite writers are serialised), so a refusal (thrown) leaves
/// nothing behind and racing sales can never take a row below zero. A sale
/// never writes a movement: the sale row is the record.
class SaleLedger
{
public:
    struct Seller
    {
        qint64 orgId = 0;
        qint64 adminId = 0;
        QString name; // "First Last" at the time of sale
    };

    struct NewSale
    {
        double quantity = 0;
        double unitPrice = 0;
        QDateTime date; // UTC
        std::optional<QString> note;
        std::optional<qint64> clientRef;
        std::optional<qint64> customerId;
        std::optional<double> paid; ///< absent: paid in full
    };

    /// What a delete or restore needs of the sale.
    struct Stored
    {
        qint64 id = 0;
        qint64 storeId = 0;
        qint64 itemId = 0;
        qint64 adminId = 0;
        QString itemName;
        QString storeName;
        double quantity = 0;
        double unitCost = 0;
        bool deleted = false;
        bool itemActive = true;
        std::optional<qint64> creditCustomerId; ///< the customer, when the sale gave credit
    };

    /// What the live sales of one store came to.
    struct StoreSums
    {
        qint64 storeId = 0;
        double profit = 0;
        double cash = 0;
    };

    /// One sale of a bulk send, its fields read; `sale.clientRef` is the sender's id of it.
    struct BatchInput
    {
        qint64 storeId = 0;
        qint64 itemId = 0;
        NewSale sale;
    };
    /// What became of one sale of a batch.
    struct BatchFate
    {
        enum class Kind { recorded, copy, refused };
        Kind kind = Kind::refused;
        QString reason; ///< why it was refused
    };
    /// Runs a batch's work in one write transaction and commits it, as
    /// Transaction::runShared does (a request adds its own checks around it).
    using Runner = std::function<void(const std::function<void(Transaction &)> &)>;

    SaleLedger(const QSqlDatabase &db, Database::Dialect dialect);

    /// Records the sales of a bulk send by `caller`, all in one transaction,
    /// and says what became of each, in their order. A sale the seller already
    /// sent (same id and content, live or deleted) is a copy and writes nothing;
    /// one that breaks a rule of a single sale (item, store, customer, membership,
    /// shop, date, credit, stock) is refused with its reason and writes nothing either; the
    /// others are recorded. Every fate is in the answer, so one bad sale never
    /// costs the batch.
    static std::vector<BatchFate> recordBatch(const Caller &caller, const std::vector<BatchInput> &inputs,
                                              const BusinessClock &clock, const Runner &inTransaction);
    static std::vector<BatchFate> recordBatch(Database &database, const Caller &caller,
                                              const std::vector<BatchInput> &inputs, const BusinessClock &clock);

    /// The sums of the organisation's live sales dated in [from, until), by store
    /// (deleted sales count nowhere), ascending by store, unrounded.
    static std::vector<StoreSums> sumsByStore(const QSqlDatabase &db, qint64 orgId, const QDateTime &from,
                                              const QDateTime &until);

    /// The rules of a sale recorded through the API: 422 unless the store is a
    /// shop and the sale is dated before `latest` (the end of business today).
    static void requireSellable(const OrgRecords::Store &store, const QDateTime &date, const QDateTime &latest);
    /// 422 "Not enough stock…" when the row is missing or holds less than the quantity.
    /// A sale on credit (CreditLedger::requireTerms passed, its customer locked)
    /// reallocates its customer's payments.
    qint64 record(const Seller &seller, const OrgRecords::Store &store, const OrgRecords::Item &item,
                  const NewSale &sale, const QDateTime &at);
    /// The sale of the organisation, locked; nothing when there is none.
    std::optional<Stored> find(qint64 orgId, qint64 saleId);
    /// Returns the units at the recorded cost and marks the sale deleted; a
    /// credit sale's balance goes with it (CreditLedger::reallocate).
    void remove(const Stored &sale, const std::optional<QString> &reason, qint64 byAdminId, const QDateTime &at);
    /// 422 when the row holds too little; clears the deletion (a credit sale owes again).
    void restore(const Stored &sale, const QDateTime &at);

private:
    /// The bulk sale of `sellerId` with this content, if it is already recorded (live or deleted).
    std::optional<qint64> findBulkCopy(qint64 sellerId, qint64 clientRef, qint64 storeId, qint64 itemId,
                                       const QDateTime &date, double quantity, double unitPrice);

    /// Which of `clientRefs` the seller has already given to a bulk sale (a
    /// superset of the copies; findBulkCopy tells a copy apart).
    QSet<qint64> usedClientRefs(qint64 sellerId, const QSet<qint64> &clientRefs);
    /// A stock row's new quantity and price.
    struct StockWrite
    {
        qint64 storeId = 0;
        qint64 itemId = 0;
        StockMath::Row row;
    };
    /// Sets the quantity and price of each row (no row twice), many rows per statement.
    void writeStocks(const std::vector<StockWrite> &rows, const QDateTime &at);

    /// The sales of a bulk send, judged against stock rows the caller holds in
    /// memory and inserted many rows per statement: a batch spends most of its
    /// time in the statements' round trips, not in the rows.
    class BulkWriter
    {
    public:
        BulkWriter(SaleLedger &ledger, const Seller &seller, const QDateTime &at);
        /// The row after the sale, which is queued; 422 "Not enough stock…" as record() when `row` holds too little.
        StockMath::Row add(const OrgRecords::Store &store, const OrgRecords::Item &item, const NewSale &sale,
                           const std::optional<StockMath::Row> &row);
        /// Inserts the queued sales.
        void flush();

    private:
        void insert(qsizetype from, qsizetype count);

        SaleLedger &m_ledger;
        Seller m_seller;
        QDateTime m_at;
        QVariantList m_values;
    };

    /// One attempt of recordBatch, inside the caller's transaction.
    std::vector<BatchFate> judgeAndWrite(const Caller &caller, const std::vector<BatchInput> &inputs,
                                         const QDateTime &latest, const QDateTime &now);
    std::optional<StockMath::Row> lockRow(qint64 storeId, qint64 itemId);
    void writeRow(qint64 storeId, qint64 itemId, double quantity, double price, const QDateTime &at);

    QSqlDatabase m_db;
    Database::Dialect m_dialect;
};
