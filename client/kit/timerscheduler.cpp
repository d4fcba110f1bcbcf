// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/timerscheduler.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>

QCoro::Task<> TimerScheduler::wait(std::chrono::milliseconds delay)
{
    // Wait the whole delay: a coarse timer may end up to 5 % early and even a precise
    // one may wake a fraction of a millisecond before its deadline, so wait again for
    // whatever is left.
    const QDeadlineTimer deadline(delay, Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        timer.start(std::max<qint64>(1, deadline.remainingTime()));
        auto elapsed = qCoro(timer).waitForTimeout();
        co_await elapsed;
    }
}

void TimerScheduler::callLater(std::chrono::milliseconds delay, QObject *context, std::function<void()> call)
{
    QTimer::singleShot(delay, context, std::move(call));
}
