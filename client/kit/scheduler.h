// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

/// The passing of time as the shell sees it: pauses (haptic pulses) and delayed
/// calls (notice lifetimes). Production code uses `TimerScheduler`; tests drive a
/// manual one so that durations are checked without waiting.
class Scheduler
{
public:
    virtual ~Scheduler() = default;
    /// Completes after `delay`.
    virtual QCoro::Task<> wait(std::chrono::milliseconds delay) = 0;
    /// Calls `call` after `delay` unless `context` is gone by then.
    virtual void callLater(std::chrono::milliseconds delay, QObject *context, std::function<void()> call) = 0;
};
