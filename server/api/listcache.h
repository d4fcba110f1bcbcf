// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include <functional>
#include <optional>

/// The written answers of the long lists (stock, catalogue, a day's sales),
/// kept per organisation with the organisation's change count they were
/// written at. Every write transaction counts a change in the database, so an
/// answer is only given again while the count read for the request is the one
/// it was written at, whichever server on the database made the change. The
/// least recently used answers go when the kept bytes pass the cap.
class ListCache
{
public:
    explicit ListCache(qsizetype maxBytes = 128 * 1024 * 1024);

    /// The answer kept for (`orgId`, `key`) at `changeCount`, or the one
    /// `write` makes, which is kept. A count ahead of those kept drops the
    /// organisation's older answers: counts only grow.
    QByteArray answer(qint64 orgId, qint64 changeCount, const QByteArray &key,
                      const std::function<QByteArray()> &write);
    /// The answer kept for (`orgId`, `key`) at `changeCount`, or nothing.
    std::optional<QByteArray> find(qint64 orgId, qint64 changeCount, const QByteArray &key);
    /// Keeps `body` as the answer for (`orgId`, `key`) at `changeCount`, unless a newer count was seen.
    void keep(qint64 orgId, qint64 changeCount, const QByteArray &key, const QByteArray &body);
    /// The longest answer kept: a longer one would push out the others.
    qsizetype longestKept() const { return m_maxBytes / 4; }

    qsizetype keptBytes() const;

private:
    struct Entry
    {
        qint64 changeCount = 0;
        QByteArray body;
        quint64 lastUse = 0;
    };
    struct Org
    {
        qint64 newestCount = -1;
        QHash<QByteArray, Entry> entries;
    };

    void dropOlderThan(Org &org, qint64 changeCount);
    void trim();

    const qsizetype m_maxBytes;
    mutable QMutex m_mutex;
    QHash<qint64, Org> m_orgs;
    qsizetype m_bytes = 0;
    quint64 m_uses = 0;
};
