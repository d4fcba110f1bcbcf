// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/writegroup.h"

#include "server/db/sql.h"
#include "server/db/transaction.h"

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

void WriteGroup::run(const Work &work)
{
    Entry entry{&work, nullptr, false};
    {
        std::lock_guard lock(m_queueLock);
        m_queue.push_back(&entry);
    }
    std::lock_guard leading(m_leading);
    for (;;) {
        {
            std::lock_guard lock(m_queueLock);
            if (entry.done)
                break;
        }
        // The previous writer took no more than it may: this one runs the next
        // turn, its own work included, or the one after.
        lead();
    }
    if (entry.error)
        std::rethrow_exception(entry.error);
}

qsizetype WriteGroup::waiting() const
{
    std::lock_guard lock(m_queueLock);
    return qsizetype(m_queue.size());
}

void WriteGroup::setBeforeCommit(std::function<void(qsizetype works)> hook)
{
    std::lock_guard leading(m_leading);
    m_beforeCommit = std::move(hook);
}

void WriteGroup::lead()
{
    std::vector<Entry *> group;
    {
        std::lock_guard lock(m_queueLock);
        const auto end = m_queue.begin() + std::min(qsizetype(m_queue.size()), mostWorks);
        group.assign(m_queue.begin(), end);
        m_queue.erase(m_queue.begin(), end);
    }
    try {
        Transaction transaction(m_database);
        for (Entry *entry : group) {
            Sql::execFixed(transaction.db(), u"SAVEPOINT shared_write"_s);
            try {
                (*entry->work)(transaction);
                Sql::execFixed(transaction.db(), u"RELEASE shared_write"_s);
            } catch (...) {
                entry->error = std::current_exception();
                Sql::execFixed(transaction.db(), u"ROLLBACK TO shared_write"_s);
                Sql::execFixed(transaction.db(), u"RELEASE shared_write"_s);
            }
        }
        if (m_beforeCommit)
            m_beforeCommit(qsizetype(group.size()));
        transaction.commit();
    } catch (...) {
        // The transaction could not begin, undo a failed work, or commit:
        // nothing of the group is kept, and every work says so.
        const std::exception_ptr error = std::current_exception();
        for (Entry *entry : group) {
            if (!entry->error)
                entry->error = error;
        }
    }
    std::lock_guard lock(m_queueLock);
    for (Entry *entry : group)
        entry->done = true;
}
