// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/scheduler.h"

#include <QList>
#include <QPointer>

/// A `Scheduler` whose clock moves only when the test says so: `advance` runs the
/// delayed calls that fall due; `wait` moves the clock by its delay at once.
class ManualScheduler : public Scheduler
{
public:
    QCoro::Task<> wait(std::chrono::milliseconds delay) override
    {
        advance(delay);
        co_return;
    }

    void callLater(std::chrono::milliseconds delay, QObject *context, std::function<void()> call) override
    {
        m_pending.append({m_now + delay, QPointer<QObject>(context), std::move(call)});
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
            if (due.context)
                due.call();
        }
        m_now = until;
    }

    std::chrono::milliseconds now() const { return m_now; }

private:
    struct Pending
    {
        std::chrono::milliseconds due;
        QPointer<QObject> context;
        std::function<void()> call;
    };
    std::chrono::milliseconds m_now{0};
    QList<Pending> m_pending;
};
