// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/transaction.h"

#include "server/db/writegroup.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The writer lock is taken before BEGIN and held until the members are destroyed, after any
// rollback. If BEGIN throws, the destructor body does not run, but the lock is still released.
Transaction::Transaction(Database &database) : m_database(database)
{
    m_db = database.connection();
    if (database.dialect() == Database::Dialect::sqlite) {
        m_lock.emplace(&database.writeLock());
        execute(u"BEGIN IMMEDIATE"_s);
    } else {
        execute(u"BEGIN"_s);
    }
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) {
        QSqlQuery query(m_db);
        // The result is ignored, since a destructor must not throw.
        query.exec(u"ROLLBACK"_s);
    }
}

void Transaction::commit()
{
    execute(u"COMMIT"_s);
    // Reached only if COMMIT succeeded; after a failure the destructor still rolls back.
    m_open = false;
}

void Transaction::execute(const QString &statement)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        throw DbError(statement + u" failed: "_s + query.lastError().text(), query.lastError().nativeErrorCode());
}

void Transaction::runShared(Database &database, const std::function<void(Transaction &)> &work)
{
    if (database.dialect() != Database::Dialect::sqlite) {
        run(database, work);
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            database.writeGroup().run(work);
            return;
        } catch (const DbError &error) {
            // Each retry queues the work anew, so it may run up to five times and must tolerate
            // repetition.
            if (!error.isRetryable() || attempt >= 5)
                throw;
        }
    }
}
