// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/db/database.h"
#include "server/domain/orgrecords.h"
#include "server/domain/stockmath.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

/// The stock operations over the database: each locks the rows it touches,
/// applies the arithmetic of StockMath, and writes its one movement row. It runs
/// inside the caller's transaction, so a refusal (thrown) undoes everything.
/// Rows are locked in ascending (store, item) order; SQLite needs no row locks
/// because its writers are serialised.
class StockLedger
{
public:
    struct Actor
    {
        qint64 orgId = 0;
        qint64 adminId = 0;
    };

    StockLedger(const QSqlDatabase &db, Database::Dialect dialect);

    qint64 add(const Actor &actor, const OrgRecords::Store &store, const OrgRecords::Item &item, double quantity,
               double price, const std::optional<QString> &note, const QDateTime &at);
    /// 422 when the stores are the same or the source holds too little.
    qint64 transfer(const Actor &actor, const OrgRecords::Store &from, const OrgRecords::Store &to,
                    const OrgRecords::Item &item, double quantity, const std::optional<QString> &note,
                    const QDateTime &at);
    /// 404 when the store holds no row of the item.
    qint64 change(const Actor &actor, const OrgRecords::Store &store, const OrgRecords::Item &item,
                  std::optional<double> quantity, std::optional<double> price, const std::optional<QString> &note,
                  const QDateTime &at);

    /// The row of (store, item), locked for the transaction; nothing when there is none.
    std::optional<StockMath::Row> lockRow(qint64 storeId, qint64 itemId);
    /// The rows of `rows` (ascending, no repeats) that exist, locked in that
    /// order a store at a time, as many lockRow calls would.
    QHash<std::pair<qint64, qint64>, StockMath::Row> lockRows(const std::vector<std::pair<qint64, qint64>> &rows);

    /// A movement as its answer words it: the item, the store it went to, and
    /// the quantity and price it set or moved.
    struct Moved
    {
        QString itemName;
        QString storeName;
        double quantity = 0;
        double price = 0;
    };
    static Moved describe(const QSqlDatabase &db, qint64 movementId);

private:
    void ensureRow(const Actor &actor, qint64 storeId, qint64 itemId, const QDateTime &at);
    void writeRow(qint64 storeId, qint64 itemId, const StockMath::Row &row, const QDateTime &at);
    qint64 writeMovement(const Actor &actor, qint64 itemId, const QString &type, double quantity, double price,
                         const std::optional<QString> &note, std::optional<qint64> source, qint64 destination,
                         std::optional<double> previousQuantity, std::optional<double> previousPrice,
                         const QDateTime &at);

    QSqlDatabase m_db;
    Database::Dialect m_dialect;
};
