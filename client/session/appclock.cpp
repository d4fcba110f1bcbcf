// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/appclock.h"

#include "client/calendar/geezdate.h"

#include <QElapsedTimer>
#include <QTimeZone>

namespace {

// Computes the current time as a base date-time plus the monotonic milliseconds elapsed since that
// base was taken. The base comes from the system clock at the first reading, or from the server
// whenever setFromServer is called, which replaces it. Fields are labelled UTC for the arithmetic
// and relabelled as local on the way out.
QDateTime fieldsAsUtc(const QDateTime &dateTime)
{
    return QDateTime(dateTime.date(), dateTime.time(), QTimeZone::utc());
}

qint64 steadyMilliseconds()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

} // namespace

AppClock::AppClock(QObject *parent) : AppClock({}, {}, parent)
{
}

AppClock::AppClock(SystemNow systemNow, Monotonic monotonic, QObject *parent)
    : QObject(parent),
      m_systemNow(systemNow ? std::move(systemNow) : SystemNow([] { return QDateTime::currentDateTime(); })),
      m_monotonic(monotonic ? std::move(monotonic) : Monotonic(steadyMilliseconds))
{
}

QDateTime AppClock::now() const
{
    const qint64 tick = m_monotonic();
    if (!m_base) {
        m_base = fieldsAsUtc(m_systemNow());
        m_baseTick = tick;
    }
    // A base of 23:59:30 with 45000 ms elapsed gives 00:00:15 on the next day.
    const QDateTime current = m_base->addMSecs(tick - m_baseTick);
    return QDateTime(current.date(), current.time());
}

GeezDate AppClock::geezNow() const
{
    return GeezDate::fromGregorian(now());
}

QDateTime AppClock::businessTimeOf(const QDateTime &serverTime)
{
    // A server time of 22:30 UTC becomes 01:30 on the following day.
    const QDateTime shifted = serverTime.toUTC().addSecs(BusinessOffsetSeconds);
    return QDateTime(shifted.date(), shifted.time());
}

void AppClock::setFromServer(const QDateTime &serverTime)
{
    m_base = fieldsAsUtc(businessTimeOf(serverTime));
    m_baseTick = m_monotonic();
    Q_EMIT synchronised();
}
