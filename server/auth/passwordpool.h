// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThreadPool>

#include <atomic>
#include <exception>
#include <future>
#include <optional>
#include <type_traits>

/// Runs password hashing and checking (argon2id, 64 MiB and about 0.1 s each)
/// on a few threads of their own. At most `capacity` pieces of work are running
/// or waiting; more are turned away at once, so a flood of logins can never
/// hold every request worker (or the memory of many hashes) at the same time.
class PasswordPool
{
public:
    PasswordPool(int threads, int capacity) : m_capacity(capacity) { m_pool.setMaxThreadCount(threads); }

    /// `work()`'s result, or nothing when the pool is full. The caller waits.
    template<typename Work> auto run(Work work) -> std::optional<std::invoke_result_t<Work>>
    {
        using Result = std::invoke_result_t<Work>;
        if (m_inFlight.fetch_add(1) >= m_capacity) {
            m_inFlight.fetch_sub(1);
            return std::nullopt;
        }
        std::promise<Result> promise;
        std::future<Result> future = promise.get_future();
        m_pool.start([this, &promise, &work] {
            std::optional<Result> result;
            std::exception_ptr failure;
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
            // Room is given back before the caller wakes, so one caller's next
            // piece of work is never turned away by its own last one.
            m_inFlight.fetch_sub(1);
            if (failure)
                promise.set_exception(failure);
            else
                promise.set_value(std::move(*result));
        });
        return future.get();
    }

private:
    const int m_capacity;
    std::atomic<int> m_inFlight{0};
    QThreadPool m_pool;
};
