// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/businessclock.h"

#include <QRegularExpression>


using namespace Qt::StringLiterals;

BusinessClock::BusinessClock(int offsetSeconds)
    : m_offset(offsetSeconds)
{
}

std::optional<int> BusinessClock::parseOffset(const QString &text)
{
    static const QRegularExpression form(u"^([+-])(\\d{2}):(\\d{2})$"_s);
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return match.captured(1) == u"-"_s ? -seconds : seconds;
}

QDateTime BusinessClock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

QDate BusinessClock::today() const
{
    return dayOf(nowUtc());
}

QString BusinessClock::toWire(const QDateTime &utc) const
{
    if (!utc.isValid())
        return {};
    const QDateTime local = utc.toUTC().addSecs(m_offset);
    return local.date().toString(Qt::ISODate) + u'T' + local.time().toString(u"HH:mm:ss.zzz"_s);
}

QString BusinessClock::dateToWire(const QDate &date)
{
    return date.toString(Qt::ISODate) + u"T00:00:00.000"_s;
}

QString BusinessClock::toUtcWire(const QDateTime &utc)
{
    const QDateTime u = utc.toUTC();
    return u.date().toString(Qt::ISODate) + u'T' + u.time().toString(u"HH:mm:ss.zzz"_s) + u'Z';
}

QDate BusinessClock::dayOf(const QDateTime &utc) const
{
    return utc.toUTC().addSecs(m_offset).date();
}

std::pair<QDateTime, QDateTime> BusinessClock::dayBounds(const QDate &day) const
{
    const QDateTime start = QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(-m_offset);
    return {start, start.addDays(1)};
}

QDateTime BusinessClock::localToUtc(const QDate &day, const QTime &time) const
{
    return QDateTime(day, time, Qt::UTC).addSecs(-m_offset);
}

std::optional<QDate> BusinessClock::parseDayKey(const QString &text)
{
    static const QRegularExpression form(u"^(\\d{4})-(\\d{2})-(\\d{2})$"_s);
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid() || date.year() < 2000 || date.year() > 2099)
        return std::nullopt;
    return date;
}
