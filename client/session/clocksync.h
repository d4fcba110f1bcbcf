// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class ApiClient;
class AppClock;

/// Keeps `AppClock` in step with the server: every period, while online and
/// signed in, it asks the server for its time (silently), sets the clock and then
/// refreshes the sales of the clock's day. A run makes at most a few attempts, a
/// short pause apart, and stops early when the machine goes offline; the next
/// tick tries again. Runs do not wait for each other; the last to finish wins.
class ClockSync : public QObject
{
    Q_OBJECT

public:
    struct Timing
    {
        std::chrono::milliseconds period{std::chrono::seconds(60)};
        std::chrono::milliseconds retryPause{std::chrono::seconds(2)};
        int attempts = 3;
    };

    using Condition = std::function<bool()>;
    using DayRefresh = std::function<void(QDate)>;

    ClockSync(ApiClient &api, AppClock &clock, Condition online, Condition signedIn, Timing timing,
              QObject *parent = nullptr);
    ClockSync(ApiClient &api, AppClock &clock, Condition online, Condition signedIn, QObject *parent = nullptr);

    /// What to run after a successful sync: the silent refresh of that day's sales.
    void setDayRefresh(DayRefresh refresh) { m_dayRefresh = std::move(refresh); }

    /// The first run is one period from now.
    void start();
    /// One run; true when the clock was set.
    QCoro::Task<bool> run();

Q_SIGNALS:
    void runFinished(bool synced);

private:
    ApiClient &m_api;
    AppClock &m_clock;
    Condition m_online;
    Condition m_signedIn;
    Timing m_timing;
    DayRefresh m_dayRefresh;
    QTimer m_timer;
};
