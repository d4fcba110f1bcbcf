// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/geezdate.h"

#include "client/calendar/calendarerror.h"
#include "client/calendar/dateformat.h"

#include <QHashFunctions>

using namespace Qt::StringLiterals;

namespace {

// ⌊a / b⌋ and the non-negative remainder, for positive b.
constexpr qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && (a < 0));
}

constexpr qint64 floorMod(qint64 a, qint64 b)
{
    return a - b * floorDiv(a, b);
}

// Qt has no year 0 (1 BC is -1); the day counts below do (1 BC is 0).
constexpr qint64 astronomicalYear(int qtYear)
{
    return qtYear < 0 ? qtYear + 1 : qtYear;
}

constexpr int qtYear(qint64 astronomical)
{
    return int(astronomical <= 0 ? astronomical - 1 : astronomical);
}

// The Gregorian date's Julian day number.
constexpr qint64 julianDayFromGregorian(qint64 y, qint64 m, qint64 d)
{
    const qint64 s = floorDiv(y, 4) - floorDiv(y - 1, 4) - floorDiv(y, 100) + floorDiv(y - 1, 100) + floorDiv(y, 400) -
                     floorDiv(y - 1, 400);
    const qint64 t = floorDiv(14 - m, 12);
    const qint64 n = 31 * t * (m - 1) + (1 - t) * (59 + s + 30 * (m - 3) + floorDiv(3 * m - 7, 5)) + d - 1;
    return 1721426 + 365 * (y - 1) + floorDiv(y - 1, 4) - floorDiv(y - 1, 100) + floorDiv(y - 1, 400) + n;
}

struct Ymd
{
    qint64 year;
    qint64 month;
    qint64 day;
};

// The Ethiopian date of a Julian day number.
constexpr Ymd ethiopianFromJulianDay(qint64 jdn)
{
    const qint64 epoch = jdn < 1724221 ? -285019 : 1723856;
    const qint64 r = floorMod(jdn - epoch, 1461);
    const qint64 n = floorMod(r, 365) + 365 * floorDiv(r, 1460);
    return {4 * floorDiv(jdn - epoch, 1461) + floorDiv(r, 365) - floorDiv(r, 1460), floorDiv(n, 30) + 1,
            floorMod(n, 30) + 1};
}

// The Julian day number of an Ethiopian date; a date past the month's end runs on.
constexpr qint64 julianDayFromEthiopian(qint64 y, qint64 m, qint64 d)
{
    return 1723856 + 365 * y + floorDiv(y, 4) + 30 * m + d - 31;
}

constexpr bool isGregorianLeap(qint64 year)
{
    return (floorMod(year, 4) == 0 && floorMod(year, 100) != 0) || floorMod(year, 400) == 0;
}

// The Gregorian date of a Julian day number.
constexpr Ymd gregorianFromJulianDay(qint64 jdn)
{
    const qint64 a = jdn - 1721426;
    const qint64 r400 = floorMod(a, 146097);
    // The last day of each 400-year cycle: the closed formulas below count it as
    // day 0 of the next year. (The usual correction with a 2000-year remainder
    // mends this only in years divisible by 2000, so 1600-12-31 and 2400-12-31
    // came out as January 1 of the next year.)
    if (r400 == 146096)
        return {400 * floorDiv(a, 146097) + 400, 12, 31};
    const qint64 r100 = floorMod(r400, 36524);
    const qint64 r4 = floorMod(r100, 1461);
    qint64 n = floorMod(r4, 365) + 365 * floorDiv(r4, 1460);
    const qint64 year = 400 * floorDiv(a, 146097) + 100 * floorDiv(r400, 36524) + 4 * floorDiv(r100, 1461) +
                        floorDiv(r4, 365) - floorDiv(r4, 1460) + 1;
    // The day and the month: n counted down through the month lengths from
    // January. (The closed month formula takes the fourth year of every four-year
    // cycle as a leap year, so in 1900 and 2100 it put March 1 in February.)
    n = n + 1;
    const qint64 lengths[] = {31, isGregorianLeap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    qint64 month = 1;
    for (const qint64 length : lengths) {
        if (n <= length)
            break;
        n -= length;
        ++month;
    }
    return {year, month, n};
}

// 24-hour hour → Ethiopian-clock hour and shift.
constexpr GeezDate withClock(const Ymd &date, int hour24, int minute, int second)
{
    const Shift shift = (hour24 < 6 || hour24 > 17) ? Shift::night : Shift::day;
    const int h12 = hour24 == 0 ? 12 : (hour24 <= 12 ? hour24 : hour24 - 12);
    const int hour = h12 <= 6 ? h12 + 6 : h12 - 6;
    return GeezDate(int(date.year), int(date.month), int(date.day), hour, minute, second, shift);
}

} // namespace

GeezDate GeezDate::fromGregorian(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        throw CalendarError(u"Invalid Gregorian Date"_s);
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return fromGregorian(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

GeezDate GeezDate::fromGregorian(int year, int month, int day, int hour, int minute, int second)
{
    if (day < 0 || day > 31 || month < 0 || month > 12)
        throw CalendarError(u"Invalid Gregorian Date"_s);
    const qint64 jdn = julianDayFromGregorian(astronomicalYear(year), month, day);
    return withClock(ethiopianFromJulianDay(jdn), hour, minute, second);
}

QDateTime GeezDate::toGregorian() const
{
    if (m_date < 0 || m_date > 30 || m_month < 0 || m_month > 13)
        throw CalendarError(u"Invalid Ethiopian Date"_s);
    const Ymd gregorian = gregorianFromJulianDay(julianDayFromEthiopian(m_year, m_month, m_date));
    const int hour12 = int(floorMod(m_hour, 12));
    const int hour24 = m_shift == Shift::day ? hour12 + 6 : (hour12 + 18) % 24;
    const QDate date(qtYear(gregorian.year), int(gregorian.month), int(gregorian.day));
    if (m_minute >= 0 && m_minute < 60 && m_second >= 0 && m_second < 60)
        return QDateTime(date, QTime(hour24, m_minute, m_second), Qt::LocalTime);
    // Out-of-range minutes or seconds run on into the next hours, as a clock would.
    return QDateTime(date, QTime(hour24, 0), Qt::LocalTime).addSecs(qint64(m_minute) * 60 + m_second);
}

GeezDate GeezDate::operator+(qint64 seconds) const
{
    return fromGregorian(toGregorian().addSecs(seconds));
}

GeezDate GeezDate::operator-(qint64 seconds) const
{
    return fromGregorian(toGregorian().addSecs(-seconds));
}

bool operator>(const GeezDate &a, const GeezDate &b)
{
    const qint64 microseconds = b.toGregorian().msecsTo(a.toGregorian()) * 1000;
    // Whole days, truncated toward zero.
    return microseconds / 86'400'000'000 > 0;
}

QString GeezDate::format(const QString &pattern, FormatLanguage language, FormatLength length) const
{
    return formatEthiopian(*this, pattern, language, length);
}

QString GeezDate::toString() const
{
    return u"GeezDate ({ year: %1, month: %2, date: %3, hour: %4, minute: %5, second: %6, shift: %7 })"_s.arg(
        QString::number(m_year), QString::number(m_month), QString::number(m_date), QString::number(m_hour),
        QString::number(m_minute), QString::number(m_second), textForm(m_shift));
}

int GeezDate::weekday() const
{
    return toGregorian().date().dayOfWeek();
}

size_t qHash(const GeezDate &value, size_t seed) noexcept
{
    return qHashMulti(seed, value.year(), value.month(), value.date());
}
