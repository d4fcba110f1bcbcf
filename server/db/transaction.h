// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/db/database.h"
#include "server/db/dberror.h"

#include <QMutexLocker>
#include <QSqlDatabase>

#include <functional>
#include <optional>

/// One write transaction on this thread's connection: BEGIN IMMEDIATE (after the
/// in-process writer lock) on SQLite, BEGIN on PostgreSQL. It rolls back unless
/// commit() ran, so a thrown refusal never leaves anything half applied.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    const QSqlDatabase &db() const { return m_db; }
    Database &database() { return m_database; }
    void commit();

    /// Runs `work(transaction)` in a transaction and commits it; on PostgreSQL a
    /// deadlock or serialisation failure runs the whole work again (a few times).
    template<typename Work> static auto run(Database &database, Work &&work)
    {
        for (int attempt = 1;; ++attempt) {
            try {
                Transaction transaction(database);
                if constexpr (std::is_void_v<decltype(work(transaction))>) {
                    work(transaction);
                    transaction.commit();
                    return;
                } else {
                    auto result = work(transaction);
                    transaction.commit();
                    return result;
                }
            } catch (const DbError &error) {
                if (!error.isRetryable() || attempt >= 5)
                    throw;
            }
        }
    }

    /// Like run(), but on SQLite the work may share its transaction and commit
    /// with other writers' that queued meanwhile (WriteGroup), each work inside
    /// a savepoint of its own. For requests that write much and often.
    static void runShared(Database &database, const std::function<void(Transaction &)> &work);

private:
    void execute(const QString &statement);

    Database &m_database;
    std::optional<QMutexLocker<QMutex>> m_lock;
    QSqlDatabase m_db;
    bool m_open = false;
};
