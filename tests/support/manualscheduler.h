// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/scheduler.h"

#include <QList>
#include <QPointer>

#include <coroutine>

/// A `Scheduler` whose clock moves only when the test says so: `advance` runs the
/// delayed calls that fall due. A `wait` moves the clock by its delay at once, or,
/// when the scheduler holds waits, stays suspended until `advance` reaches its end,
/// so a test can look at what has and has not happened before it.
class ManualScheduler : public Scheduler
{
public:
    enum class Waits { passAtOnce, holdUntilAdvanced };

    explicit ManualScheduler(Waits waits = Waits::passAtOnce) : m_waits(waits) {}

    QCoro::Task<> wait(std::chrono::milliseconds delay) override
    {
        if (m_waits == Waits::passAtOnce) {
            advance(delay);
            co_return;
        }
        co_await Held{*this, delay};
    }

    void callLater(std::chrono::milliseconds delay, QObject *context, std::function<void()> call) override
    {
        m_pending.append({m_now + delay, QPointer<QObject>(context), true, std::move(call)});
    }

    void advance(std::chrono::milliseconds by)
    {
        const auto until = m_now + by;
        for (;;) {
            qsizetype next = -1;
            for (qsizetype i = 0; i < m_pending.size(); ++i) {
                if (m_pending[i].due <= until && (next < 0 || m_pending[i].due < m_pending[next].due))
                    next = i;
            }
            if (next < 0)
                break;
            const Pending due = m_pending.takeAt(next);
            m_now = due.due;
            if (!due.guarded || due.context)
                due.call();
        }
        m_now = until;
    }

    std::chrono::milliseconds now() const { return m_now; }
    /// How many delayed calls and held waits have not fallen due yet.
    qsizetype pendingCount() const { return m_pending.size(); }

private:
    struct Pending
    {
        std::chrono::milliseconds due;
        QPointer<QObject> context;
        bool guarded = true; ///< a call tied to `context`; a held wait has none and always resumes
        std::function<void()> call;
    };

    struct Held
    {
        ManualScheduler &scheduler;
        std::chrono::milliseconds delay;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            scheduler.m_pending.append({scheduler.m_now + delay, nullptr, false, [waiting] { waiting.resume(); }});
        }
        void await_resume() const noexcept {}
    };

    Waits m_waits;
    std::chrono::milliseconds m_now{0};
    QList<Pending> m_pending;
};
