// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/calendarenums.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

/// An Ethiopian date and time on the Ethiopian clock (hours 1–12 counted from
/// 06:00, with a day or night shift). Converts to and from Gregorian local
/// date-times through the Julian day number, steps by seconds, and formats itself.
/// Two values are equal when their year, month and date are; the time is ignored.
class GeezDate
{
public:
    /// The fields as given; nothing is checked here. The default time is 6 at
    /// night, i.e. midnight.
    constexpr GeezDate(int year, int month, int date, int hour = 6, int minute = 0, int second = 0,
                       Shift shift = Shift::night)
        : m_year(year), m_month(month), m_date(date), m_hour(hour), m_minute(minute), m_second(second), m_shift(shift)
    {
    }

    /// The Ethiopian value of the date-time's own fields (take `toLocalTime()`
    /// first to read a UTC time on the local clock). Throws CalendarError
    /// "Invalid Gregorian Date" for an invalid date-time.
    static GeezDate fromGregorian(const QDateTime &dateTime);
    /// The same from the fields; a day outside 0–31 or a month outside 0–12 throws
    /// "Invalid Gregorian Date".
    static GeezDate fromGregorian(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// The local date-time of this value, with zero milliseconds. A date outside
    /// 0–30 or a month outside 0–13 throws "Invalid Ethiopian Date"; date 0 or
    /// Pagume 6 of a short year roll over to the neighbouring day.
    QDateTime toGregorian() const;

    /// Stepped by a number of seconds through the Gregorian time line (a day is 86,400).
    GeezDate operator+(qint64 seconds) const;
    GeezDate operator-(qint64 seconds) const;

    friend constexpr bool operator==(const GeezDate &a, const GeezDate &b)
    {
        return a.m_year == b.m_year && a.m_month == b.m_month && a.m_date == b.m_date;
    }
    /// True when `a` is at least 24 hours after `b`.
    friend bool operator>(const GeezDate &a, const GeezDate &b);

    /// Applies a dot-token pattern; see formatEthiopian.
    QString format(const QString &pattern, FormatLanguage language = FormatLanguage::ti,
                   FormatLength length = FormatLength::long_) const;

    /// "GeezDate ({ year: 2017, month: 1, date: 1, hour: 12, minute: 0, second: 0, shift: Shift.day })"
    QString toString() const;

    constexpr int year() const { return m_year; }
    constexpr int month() const { return m_month; }
    constexpr int date() const { return m_date; }
    constexpr int hour() const { return m_hour; }
    constexpr int minute() const { return m_minute; }
    constexpr int second() const { return m_second; }
    constexpr Shift shift() const { return m_shift; }
    /// Monday = 1 … Sunday = 7, of the Gregorian date of this value.
    int weekday() const;

private:
    int m_year;
    int m_month;
    int m_date;
    int m_hour;
    int m_minute;
    int m_second;
    Shift m_shift;
};

size_t qHash(const GeezDate &value, size_t seed = 0) noexcept;
