// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

/// In-memory counters of failed logins (per normalised login name and per
/// address), of logins and refreshes per account, and of sign-ups per address.
/// Entries whose windows have passed are pruned as the counters are used. They
/// reset when the server restarts. Thread-safe.
class RateLimiter
{
public:
    /// `clock` gives milliseconds from any fixed point; tests pass their own.
    explicit RateLimiter(std::function<qint64()> clock = {});

    /// Minutes left (rounded up) when the login name is locked. `loginKey` is
    /// the name as the account lookup normalises it.
    std::optional<int> nameLockedFor(const QString &loginKey);
    /// Counts a failed login. Returns the minutes to tell the client when the
    /// failure is to be refused (429) rather than answered as a wrong password:
    /// the address was locked, or its failures come too fast.
    std::optional<int> loginFailed(const QString &loginKey, const QString &address);
    /// Minutes to tell the client when the address's failures are refused
    /// (it is locked, or its last failure was too recent); consulted before a
    /// password is checked, so a throttled address costs no hashing.
    std::optional<int> addressThrottled(const QString &address);
    void loginSucceeded(const QString &loginKey);
    /// Counts a login (successful or not) or a refresh of an account; false
    /// when the account had its share in the last minute.
    bool admitLogin(qint64 adminId);
    bool admitRefresh(qint64 adminId);
    /// Counts a sign-up when allowed; false when the address had 5 in the last hour.
    bool admitSignup(const QString &address);

    /// Entries kept (for tests of the pruning).
    qsizetype entries();

private:
    struct Counter
    {
        std::deque<qint64> failures;
        qint64 lockedUntil = 0;
    };
    qint64 now() const { return m_now ? m_now() : m_clock.elapsed(); }
    bool fail(Counter &counter, int limit);
    std::optional<int> lockedFor(const Counter &counter) const;
    bool slowed(const Counter &counter) const;
    static bool admit(std::deque<qint64> &times, qint64 t, qint64 window, qsizetype most);
    void pruneNow();
    void pruneNowAndThen();

    QMutex m_mutex;
    QElapsedTimer m_clock;
    std::function<qint64()> m_now;
    qint64 m_lastPrune = 0;
    QHash<QString, Counter> m_byName;
    QHash<QString, Counter> m_byAddress;
    QHash<qint64, std::deque<qint64>> m_logins;
    QHash<qint64, std::deque<qint64>> m_refreshes;
    QHash<QString, std::deque<qint64>> m_signups;
};
