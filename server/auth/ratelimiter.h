// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

#include <deque>
#include <optional>

/// In-memory counters of failed logins (per login name and per address) and of
/// sign-ups per address. They reset when the server restarts. Thread-safe.
class RateLimiter
{
public:
    RateLimiter();

    /// Minutes left (rounded up) when the name or the address is locked.
    std::optional<int> loginLockedFor(const QString &loginName, const QString &address);
    void loginFailed(const QString &loginName, const QString &address);
    void loginSucceeded(const QString &loginName);
    /// Counts a sign-up when allowed; false when the address had 5 in the last hour.
    bool admitSignup(const QString &address);

private:
    struct Counter
    {
        std::deque<qint64> failures;
        qint64 lockedUntil = 0;
    };
    qint64 now() const { return m_clock.elapsed(); }
    void fail(Counter &counter, int limit);
    std::optional<int> lockedFor(const Counter &counter) const;

    QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<QString, Counter> m_byName;
    QHash<QString, Counter> m_byAddress;
    QHash<QString, std::deque<qint64>> m_signups;
};
