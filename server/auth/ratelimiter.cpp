// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/auth/ratelimiter.h"

#include <QMutexLocker>

namespace {
constexpr qint64 loginWindow = 15 * 60 * 1000;
constexpr qint64 signupWindow = 60 * 60 * 1000;
} // namespace

RateLimiter::RateLimiter()
{
    m_clock.start();
}

std::optional<int> RateLimiter::lockedFor(const Counter &counter) const
{
    const qint64 left = counter.lockedUntil - now();
    if (counter.lockedUntil == 0 || left <= 0)
        return std::nullopt;
    return int((left + 59999) / 60000);
}

std::optional<int> RateLimiter::loginLockedFor(const QString &loginName, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    std::optional<int> minutes;
    if (auto it = m_byName.constFind(loginName.toCaseFolded()); it != m_byName.constEnd())
        minutes = lockedFor(*it);
    if (auto it = m_byAddress.constFind(address); it != m_byAddress.constEnd()) {
        if (auto byAddress = lockedFor(*it); byAddress && (!minutes || *byAddress > *minutes))
            minutes = byAddress;
    }
    return minutes;
}

void RateLimiter::fail(Counter &counter, int limit)
{
    const qint64 t = now();
    while (!counter.failures.empty() && counter.failures.front() <= t - loginWindow)
        counter.failures.pop_front();
    counter.failures.push_back(t);
    if (int(counter.failures.size()) >= limit) {
        counter.lockedUntil = t + loginWindow;
        counter.failures.clear();
    }
}

void RateLimiter::loginFailed(const QString &loginName, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    fail(m_byName[loginName.toCaseFolded()], 5);
    if (!address.isEmpty())
        fail(m_byAddress[address], 30);
}

void RateLimiter::loginSucceeded(const QString &loginName)
{
    QMutexLocker lock(&m_mutex);
    m_byName.remove(loginName.toCaseFolded());
}

bool RateLimiter::admitSignup(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    auto &times = m_signups[address];
    const qint64 t = now();
    while (!times.empty() && times.front() <= t - signupWindow)
        times.pop_front();
    if (times.size() >= 5)
        return false;
    times.push_back(t);
    return true;
}
