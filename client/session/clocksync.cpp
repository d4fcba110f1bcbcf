// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/clocksync.h"
#include "client/session/sessionlog.h"

#include "client/net/apiclient.h"
#include "client/session/appclock.h"

#include <QCoroTimer>
#include <QPointer>

using namespace Qt::StringLiterals;

// Asks the server for its time on a repeating timer, sets the clock from a usable answer and
// passes the clock's date to the day-refresh callback. A run ends by emitting runFinished, unless
// it is skipped at the outset or this object is destroyed while it waits. The timer is only
// configured here and does not tick until start is called.
ClockSync::ClockSync(ApiClient &api, AppClock &clock, Condition online, Condition signedIn, Timing timing,
                     QObject *parent)
    : QObject(parent), m_api(api), m_clock(clock), m_online(std::move(online)), m_signedIn(std::move(signedIn)),
      m_timing(timing)
{
    m_timer.setInterval(m_timing.period);
    connect(&m_timer, &QTimer::timeout, this, [this] { run(); });
}

ClockSync::ClockSync(ApiClient &api, AppClock &clock, Condition online, Condition signedIn, QObject *parent)
    : ClockSync(api, clock, std::move(online), std::move(signedIn), Timing{}, parent)
{
}

void ClockSync::start()
{
    m_timer.start();
}

QCoro::Task<bool> ClockSync::run()
{
    if (!m_online() || !m_signedIn())
        co_return false;
    QPointer<ClockSync> self(this);
    // With the default timing, the pause comes before attempts 1 and 2 but not 0, so a run that
    // fails throughout pauses for 4 seconds in total.
    for (int attempt = 0; attempt < m_timing.attempts; ++attempt) {
        if (attempt > 0) {
            co_await QCoro::sleepFor(m_timing.retryPause);
            if (!self)
                co_return false;
        }
        qCDebug(lcSession).noquote() << u"Getting time %1"_s.arg(attempt);
        const ApiResult result = co_await m_api.get(u"/time-now"_s, true);
        if (!self)
            co_return false;
        // Text that does not parse gives an invalid date-time, which counts as a failed attempt.
        const QDateTime serverTime = QDateTime::fromString(result.data.toString(), Qt::ISODateWithMs);
        // Only an instant will do: a time without its zone cannot be shifted to business time.
        if (serverTime.isValid() && serverTime.timeSpec() != Qt::LocalTime) {
            m_clock.setFromServer(serverTime);
            // The date is read back after the clock is set, so it is the business day: 22:00 UTC
            // on the 5th refreshes the 6th.
            if (m_dayRefresh)
                m_dayRefresh(m_clock.now().date());
            Q_EMIT runFinished(true);
            co_return true;
        }
        if (!m_online())
            break;
    }
    Q_EMIT runFinished(false);
    co_return false;
}
