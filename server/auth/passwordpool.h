// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <exception>
#include <future>
#include <optional>
#include <type_traits>

/// Runs password hashing and checking (argon2id, 64 MiB and about 0.1 s each)
/// on a few threads of their own. At most `capacity` pieces of work are running
/// or waiting; more are turned away at once, so a flood of logins can never
/// hold every request worker (or the memory of many hashes) at the same time.
/// Each piece of work belongs to an owner (the client's address), and an owner
/// holds at most one place: one address alone can never fill the pool.
class PasswordPool
{
public:
    PasswordPool(int threads, int capacity) : m_capacity(capacity) { m_pool.setMaxThreadCount(threads); }

    /// `work()`'s result, or nothing when the pool is full or `owner` has a
    /// piece running or waiting already. The caller waits.
    template<typename Work> auto run(const QString &owner, Work work) -> std::optional<std::invoke_result_t<Work>>
    {
        using Result = std::invoke_result_t<Work>;
        {
            QMutexLocker lock(&m_mutex);
            if (m_inFlight >= m_capacity || m_owners.contains(owner))
                return std::nullopt;
            ++m_inFlight;
            m_owners.insert(owner);
        }
        std::promise<Result> promise;
        std::future<Result> future = promise.get_future();
        m_pool.start([this, &promise, &work, &owner] {
            std::optional<Result> result;
            std::exception_ptr failure;
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
            // Room is given back before the caller wakes, so one caller's next
            // piece of work is never turned away by its own last one.
            {
                QMutexLocker lock(&m_mutex);
                --m_inFlight;
                m_owners.remove(owner);
            }
            if (failure)
                promise.set_exception(failure);
            else
                promise.set_value(std::move(*result));
        });
        return future.get();
    }

private:
    const int m_capacity;
    QMutex m_mutex;
    int m_inFlight = 0;
    QSet<QString> m_owners;
    QThreadPool m_pool;
};
