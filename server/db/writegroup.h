// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <deque>
#include <exception>
#include <functional>
#include <mutex>

class Database;
class Transaction;

/// Lets SQLite writers that queue behind one another share a transaction and
/// its commit: the writer at the head of the queue runs the work of those
/// waiting behind it too, each in a savepoint of its own, and commits once.
/// A commit's log sync is then paid once for several requests. Each work still
/// succeeds or fails on its own: a failed one is rolled back to its savepoint
/// and its error goes back to its own thread; none is reported done before the
/// commit that keeps it.
class WriteGroup
{
public:
    using Work = std::function<void(Transaction &)>;
    /// The most works one transaction takes: a longer queue is committed in turns.
    static constexpr qsizetype mostWorks = 8;

    explicit WriteGroup(Database &database) : m_database(database) {}
    WriteGroup(const WriteGroup &) = delete;
    WriteGroup &operator=(const WriteGroup &) = delete;

    /// Runs `work` in a shared transaction and returns once it is committed;
    /// rethrows what the work threw, or what kept its transaction from committing.
    void run(const Work &work);
    /// How many works wait for a transaction.
    qsizetype waiting() const;
    /// Runs just before each shared commit with the number of works it keeps;
    /// what it throws fails that commit. A seam for tests, which hold a commit
    /// here until others have queued, or fail it. Set it while no work runs.
    void setBeforeCommit(std::function<void(qsizetype works)> hook);

private:
    struct Entry
    {
        const Work *work = nullptr;
        std::exception_ptr error;
        bool done = false;
    };
    void lead();

    Database &m_database;
    mutable std::mutex m_queueLock;
    std::deque<Entry *> m_queue;
    std::mutex m_leading; ///< held by the writer that runs a group
    std::function<void(qsizetype)> m_beforeCommit;
};
