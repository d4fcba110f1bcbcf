// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/scheduler.h"

/// `Scheduler` on Qt timers of the UI thread's event loop; a wait never ends early.
class TimerScheduler : public Scheduler
{
public:
    QCoro::Task<> wait(std::chrono::milliseconds delay) override;
    void callLater(std::chrono::milliseconds delay, QObject *context, std::function<void()> call) override;
};
