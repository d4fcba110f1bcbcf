// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

/// Copies a SQLite file's write-ahead log back into the database on a thread
/// and connection of its own, so that a commit only appends and syncs its own
/// pages instead of sometimes paying for a whole checkpoint while every other
/// writer waits. The bulk is copied beside the writers; only the pages they
/// added meanwhile are copied holding them back, so that the next commit
/// writes the log from its start again. Durability is unchanged: a commit is
/// synced to the log as before. The log stays bounded: past a hard limit the
/// committing writer checkpoints as SQLite would by itself, and a log that
/// readers kept from being reused is restarted once they finish. The last
/// checkpoint runs on destruction.
class WalCheckpointer
{
public:
    /// Pages in the log that start a checkpoint (SQLite's own default).
    static constexpr int pagesBeforeCheckpoint = 1000;
    /// Pages in the log at which a commit checkpoints by itself.
    static constexpr int pagesLimit = 16 * pagesBeforeCheckpoint;

    /// `writers` is held by every writer of the file in this process.
    WalCheckpointer(QString path, QMutex &writers);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    /// Hands the connection's checkpoints to this checkpointer (in place of
    /// SQLite's automatic ones).
    void watch(sqlite3 *connection);

private:
    static int onCommit(void *self, sqlite3 *connection, const char *schema, int pages);
    void run();
    bool checkpoint(int mode);

    QString m_path;
    QMutex &m_writers;
    sqlite3 *m_connection = nullptr; // the thread's own
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;
    bool m_stopping = false;
    std::thread m_thread;
};
