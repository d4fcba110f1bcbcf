// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/auth/ratelimiter.h"

#include <QMutexLocker>

namespace {
// Limits login failures per name and per address, and counts logins, refreshes and sign-ups, all
// in memory in tables of time stamps in milliseconds. Failures and admissions age out of a sliding
// window; enough failures within it set a lock with an end time of its own. The public methods
// take the one mutex and then call the private helpers, which must not lock it again, as a QMutex
// is not recursive. Most of them also prune the tables about once a minute, so idle entries do not
// pile up.
constexpr qint64 minute = 60 * 1000;
constexpr qint64 loginWindow = 15 * minute;
constexpr qint64 signupWindow = 60 * minute;
constexpr int nameFailures = 5;
constexpr int addressFailures = 30;
// From this many failures on, an address's failures are slowed: one that
// follows the previous within `slowGap` is refused.
constexpr int addressSlowFrom = 10;
constexpr qint64 slowGap = 2000;
constexpr int loginsPerMinute = 20;
constexpr int refreshesPerMinute = 60;
constexpr int signupsPerHour = 5;

// Rounds up, so a lock still in force never reads as 0 minutes: 1 ms gives 1, and 60001 ms gives
// 2.
int minutesLeft(qint64 ms)
{
    return int((ms + minute - 1) / minute);
}
} // namespace

RateLimiter::RateLimiter(std::function<qint64()> clock) : m_now(std::move(clock))
{
    m_clock.start();
}

// A lockedUntil of 0 means that no lock was ever set. A lock that has run out needs no reset, as
// the comparison with the clock ends it.
std::optional<int> RateLimiter::lockedFor(const Counter &counter) const
{
    const qint64 left = counter.lockedUntil - now();
    if (counter.lockedUntil == 0 || left <= 0)
        return std::nullopt;
    return minutesLeft(left);
}

std::optional<int> RateLimiter::nameLockedFor(const QString &loginKey)
{
    QMutexLocker lock(&m_mutex);
    // Pruning comes before the lookup, since erasing entries would invalidate the iterator.
    pruneNowAndThen();
    if (auto it = m_byName.constFind(loginKey); it != m_byName.constEnd())
        return lockedFor(*it);
    return std::nullopt;
}

// Drops failures older than the window, then adds this one. With a limit of 5, the fifth failure
// within 15 minutes sets a 15-minute lock and empties the list, so counting starts again from
// zero.
bool RateLimiter::fail(Counter &counter, int limit)
{
    const qint64 t = now();
    while (!counter.failures.empty() && counter.failures.front() <= t - loginWindow)
        counter.failures.pop_front();
    counter.failures.push_back(t);
    if (int(counter.failures.size()) >= limit) {
        counter.lockedUntil = t + loginWindow;
        counter.failures.clear();
        return true;
    }
    return false;
}

std::optional<int> RateLimiter::loginFailed(const QString &loginKey, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    pruneNowAndThen();
    fail(m_byName[loginKey], nameFailures);
    // Without an address only the name is counted; otherwise all such callers would share one
    // entry.
    if (address.isEmpty())
        return std::nullopt;
    Counter &byAddress = m_byAddress[address];
    // Both states are read before fail() records this attempt. Afterwards its own time stamp would
    // be the latest failure, and the gap would measure as zero.
    const bool wasSlowed = slowed(byAddress);
    const bool wasLocked = lockedFor(byAddress).has_value();
    fail(byAddress, addressFailures);
    // The failure that sets the lock is not itself answered as locked; the ones after it are.
    if (wasLocked)
        return lockedFor(byAddress);
    if (wasSlowed)
        return 1;
    return std::nullopt;
}

bool RateLimiter::slowed(const Counter &counter) const
{
    // With ten failures on record and the last at 0 ms, an attempt at 1999 ms is slowed and one at
    // 2000 ms is not.
    return int(counter.failures.size()) >= addressSlowFrom && now() - counter.failures.back() < slowGap;
}

std::optional<int> RateLimiter::addressThrottled(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    pruneNowAndThen();
    const auto it = m_byAddress.constFind(address);
    if (it == m_byAddress.constEnd())
        return std::nullopt;
    if (auto minutes = lockedFor(*it))
        return minutes;
    // A slowed address is told 1 minute, the smallest value this result has, though the gap is
    // only two seconds.
    if (slowed(*it))
        return 1;
    return std::nullopt;
}

// Clears the name's failures and its lock. The address keeps its count, so one good login does not
// wipe out its failures under other names.
void RateLimiter::loginSucceeded(const QString &loginKey)
{
    QMutexLocker lock(&m_mutex);
    m_byName.remove(loginKey);
}

// A refused attempt is not recorded, so trying again does not prolong the wait. With 20 per
// minute, a stamp at 0 ms frees its place at 60000 ms.
bool RateLimiter::admit(std::deque<qint64> &times, qint64 t, qint64 window, qsizetype most)
{
    while (!times.empty() && times.front() <= t - window)
        times.pop_front();
    if (qsizetype(times.size()) >= most)
        return false;
    times.push_back(t);
    return true;
}

bool RateLimiter::admitLogin(qint64 adminId)
{
    QMutexLocker lock(&m_mutex);
    pruneNowAndThen();
    return admit(m_logins[adminId], now(), minute, loginsPerMinute);
}

bool RateLimiter::admitRefresh(qint64 adminId)
{
    QMutexLocker lock(&m_mutex);
    pruneNowAndThen();
    return admit(m_refreshes[adminId], now(), minute, refreshesPerMinute);
}

bool RateLimiter::admitSignup(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    pruneNowAndThen();
    return admit(m_signups[address], now(), signupWindow, signupsPerHour);
}

// Prunes first, so entries that have run out are not counted.
qsizetype RateLimiter::entries()
{
    QMutexLocker lock(&m_mutex);
    pruneNow();
    return m_byName.size() + m_byAddress.size() + m_logins.size() + m_refreshes.size() + m_signups.size();
}

void RateLimiter::pruneNowAndThen()
{
    if (now() - m_lastPrune >= minute)
        pruneNow();
}

void RateLimiter::pruneNow()
{
    const qint64 t = now();
    m_lastPrune = t;
    // Each window passed in must match the one its admit method uses; a shorter one would drop
    // stamps that still count.
    const auto prune = [t](auto &table, qint64 window) {
        for (auto it = table.begin(); it != table.end();) {
            auto &times = it.value();
            while (!times.empty() && times.front() <= t - window)
                times.pop_front();
            it = times.empty() ? table.erase(it) : std::next(it);
        }
    };
    const auto pruneCounters = [t](QHash<QString, Counter> &table) {
        for (auto it = table.begin(); it != table.end();) {
            Counter &counter = it.value();
            while (!counter.failures.empty() && counter.failures.front() <= t - loginWindow)
                counter.failures.pop_front();
            // fail() empties the list when it sets a lock, so without this test the next pruning
            // would erase the lock.
            const bool locked = counter.lockedUntil > t;
            it = (counter.failures.empty() && !locked) ? table.erase(it) : std::next(it);
        }
    };
    pruneCounters(m_byName);
    pruneCounters(m_byAddress);
    prune(m_logins, minute);
    prune(m_refreshes, minute);
    prune(m_signups, signupWindow);
}
