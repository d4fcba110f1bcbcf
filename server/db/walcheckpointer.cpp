// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/walcheckpointer.h"

#include <QFile>
#include <QLoggingCategory>

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcCheckpoint, "ovra.server.db")

WalCheckpointer::WalCheckpointer(QString path, QMutex &writers) : m_path(std::move(path)), m_writers(writers)
{
    m_thread = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void WalCheckpointer::watch(sqlite3 *connection)
{
    sqlite3_wal_hook(connection, &WalCheckpointer::onCommit, this);
}

int WalCheckpointer::onCommit(void *self, sqlite3 *connection, const char *schema, int pages)
{
    auto *checkpointer = static_cast<WalCheckpointer *>(self);
    if (pages >= pagesLimit) {
        // The thread fell behind: this writer holds the others back while it
        // catches up, so the log cannot outgrow the limit by much.
        sqlite3_wal_checkpoint_v2(connection, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= pagesBeforeCheckpoint) {
        {
            std::lock_guard lock(checkpointer->m_mutex);
            checkpointer->m_wanted = true;
        }
        checkpointer->m_wake.notify_one();
    }
    return SQLITE_OK;
}

bool WalCheckpointer::checkpoint(int mode)
{
    if (!m_connection) {
        const QByteArray path = QFile::encodeName(m_path);
        if (sqlite3_open_v2(path.constData(), &m_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            qCWarning(lcCheckpoint) << "cannot open the database for checkpoints:" << sqlite3_errmsg(m_connection);
            sqlite3_close(m_connection);
            m_connection = nullptr;
            return false;
        }
        // A checkpoint syncs the log before it copies and the file after.
        sqlite3_exec(m_connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(m_connection, 5000);
    }
    int logPages = 0;
    const int result = sqlite3_wal_checkpoint_v2(m_connection, nullptr, mode, &logPages, nullptr);
    if (result != SQLITE_OK && result != SQLITE_BUSY)
        qCWarning(lcCheckpoint) << "checkpoint failed:" << sqlite3_errmsg(m_connection);
    // A log past the limit is one that readers kept from being reused; the
    // caller then waits for them so that the next commit starts it afresh.
    return result == SQLITE_OK && logPages >= pagesLimit;
}

void WalCheckpointer::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
        if (m_stopping)
            break;
        lock.unlock();
        checkpoint(SQLITE_CHECKPOINT_PASSIVE);
        bool stuck = false;
        {
            QMutexLocker writers(&m_writers);
            stuck = checkpoint(SQLITE_CHECKPOINT_PASSIVE);
            // What the writers asked for meanwhile is done.
            std::lock_guard again(m_mutex);
            m_wanted = false;
        }
        if (stuck)
            checkpoint(SQLITE_CHECKPOINT_RESTART);
        lock.lock();
    }
    lock.unlock();
    if (m_connection) {
        checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
        sqlite3_close(m_connection);
        m_connection = nullptr;
    }
}
