// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/listcache.h"

#include <QMutexLocker>

// Keeps finished answers in memory by organisation and key, each marked with the change count it
// was written at, and holds their total size under a cap. answer() asks find(), and on a miss runs
// the writer and hands the result to keep(). A kept answer is used only at exactly its own count.
// dropOlderThan() and trim() take no lock themselves and rely on keep() holding it.
ListCache::ListCache(qsizetype maxBytes) : m_maxBytes(maxBytes)
{
}

QByteArray ListCache::answer(qint64 orgId, qint64 changeCount, const QByteArray &key,
                             const std::function<QByteArray()> &write)
{
    if (std::optional<QByteArray> kept = find(orgId, changeCount, key))
        return *kept;
    // Written outside the lock: two requests may write the same answer at
    // once, and neither waits for the other.
    QByteArray body = write();
    keep(orgId, changeCount, key, body);
    return body;
}

std::optional<QByteArray> ListCache::find(qint64 orgId, qint64 changeCount, const QByteArray &key)
{
    QMutexLocker lock(&m_mutex);
    const auto org = m_orgs.find(orgId);
    if (org == m_orgs.end())
        return std::nullopt;
    const auto entry = org->entries.find(key);
    if (entry == org->entries.end() || entry->changeCount != changeCount)
        return std::nullopt;
    entry->lastUse = ++m_uses;
    return entry->body;
}

void ListCache::keep(qint64 orgId, qint64 changeCount, const QByteArray &key, const QByteArray &body)
{
    // An answer this long is still returned to its caller, just not kept.
    if (body.size() > longestKept())
        return;
    QMutexLocker lock(&m_mutex);
    Org &org = m_orgs[orgId];
    if (changeCount < org.newestCount)
        return; // already outdated by a newer count seen meanwhile
    // At newest count 7, an answer for 8 clears the older ones; a late one for 7 is then turned
    // away above.
    if (changeCount > org.newestCount) {
        dropOlderThan(org, changeCount);
        org.newestCount = changeCount;
    }
    Entry &entry = org.entries[key];
    // Must come before the overwrite: the replaced body's size is subtracted, which is 0 for a new
    // entry.
    m_bytes += body.size() - entry.body.size();
    entry = {changeCount, body, ++m_uses};
    trim();
}

qsizetype ListCache::keptBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}

void ListCache::dropOlderThan(Org &org, qint64 changeCount)
{
    for (auto it = org.entries.begin(); it != org.entries.end();) {
        if (it->changeCount < changeCount) {
            m_bytes -= it->body.size();
            it = org.entries.erase(it);
        } else {
            ++it;
        }
    }
}

void ListCache::trim()
{
    while (m_bytes > m_maxBytes) {
        // Rare (the cap holds dozens of the longest lists): a scan for the oldest is enough.
        QHash<qint64, Org>::iterator oldestOrg = m_orgs.end();
        QHash<QByteArray, Entry>::iterator oldest;
        for (auto org = m_orgs.begin(); org != m_orgs.end(); ++org) {
            for (auto entry = org->entries.begin(); entry != org->entries.end(); ++entry) {
                // The first entry is taken unseen, so oldest is never read before it is set.
                if (oldestOrg == m_orgs.end() || entry->lastUse < oldest->lastUse) {
                    oldestOrg = org;
                    oldest = entry;
                }
            }
        }
        // With nothing left to drop, the loop would otherwise never end.
        if (oldestOrg == m_orgs.end())
            return;
        m_bytes -= oldest->body.size();
        oldestOrg->entries.erase(oldest);
    }
}
