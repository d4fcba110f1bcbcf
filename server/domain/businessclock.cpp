// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/businessclock.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Local time is made by shifting a UTC instant by one fixed number of seconds and reading date and
// time off the result, which still carries the UTC label. On the way out toWire and dayOf add the
// offset; on the way in dayBounds and localToUtc subtract it. The two parsers check the form of
// the text first and its range second, and return nothing when either fails.
BusinessClock::BusinessClock(int offsetSeconds) : m_offset(offsetSeconds)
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
    // The two parts are bounded separately, so "+14:59" passes and "+15:00" does not.
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    // The sign covers the whole sum: "-04:30" gives 4 * 3600 + 30 * 60 = 16200, returned as
    // -16200.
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

namespace {
/// "YYYY-MM-DDTHH:MM:SS.mmm" written digit by digit: it runs for every
/// date-time of every answer, and the general formatters are slow.
QString formatWallClock(const QDateTime &dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    char buf[24];
    // Fills from the last digit backwards, which pads with zeros: 7 in three digits becomes "007".
    auto put = [&buf](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            buf[at + i] = char('0' + value % 10);
            value /= 10;
        }
    };
    put(0, d.year(), 4);
    buf[4] = '-';
    put(5, d.month(), 2);
    buf[7] = '-';
    put(8, d.day(), 2);
    buf[10] = 'T';
    put(11, t.hour(), 2);
    buf[13] = ':';
    put(14, t.minute(), 2);
    buf[16] = ':';
    put(17, t.second(), 2);
    buf[19] = '.';
    put(20, t.msec(), 3);
    // The length is passed, so the buffer needs no terminating zero.
    return QString::fromLatin1(buf, 23);
}
} // namespace

QString BusinessClock::toWire(const QDateTime &utc) const
{
    if (!utc.isValid())
        return {};
    return formatWallClock(utc.toUTC().addSecs(m_offset));
}

QString BusinessClock::dateToWire(const QDate &date)
{
    return date.toString(Qt::ISODate) + u"T00:00:00.000"_s;
}

QString BusinessClock::toUtcWire(const QDateTime &utc)
{
    return formatWallClock(utc.toUTC()) + u'Z';
}

QDate BusinessClock::dayOf(const QDateTime &utc) const
{
    return utc.toUTC().addSecs(m_offset).date();
}

std::pair<QDateTime, QDateTime> BusinessClock::dayBounds(const QDate &day) const
{
    // With an offset of 10800, 2024-03-05 starts at 2024-03-04 21:00 UTC.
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
    // The pattern lets "2024-02-30" through; QDate makes it an invalid date, caught below.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid() || date.year() < 2000 || date.year() > 2099)
        return std::nullopt;
    return date;
}
