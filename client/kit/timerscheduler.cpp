// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/timerscheduler.h"

#include <QCoroTimer>
#include <QTimer>

QCoro::Task<> TimerScheduler::wait(std::chrono::milliseconds delay)
{
    co_await QCoro::sleepFor(delay);
}

void TimerScheduler::callLater(std::chrono::milliseconds delay, QObject *context, std::function<void()> call)
{
    QTimer::singleShot(delay, context, std::move(call));
}
