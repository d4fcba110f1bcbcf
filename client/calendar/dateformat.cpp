// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/dateformat.h"

#include "client/calendar/calendarerror.h"
#include "client/calendar/clock.h"
#include "client/calendar/geezdate.h"
#include "client/calendar/geeznames.h"
#include "client/calendar/systemclock.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Turns date-times into screen text by running a fixed chain of replacements over a copy of the
// pattern. displayDate picks the chain: Gregorian fields go in directly, while Ethiopian output is
// first converted through GeezDate. The label functions compare Ethiopian dates with the clock's
// present date and hand whatever has no relative name to displayDate in Gregorian form. Overloads
// without a clock pass a temporary SystemClock.
QString twoDigits(int value)
{
    return value > 9 ? QString::number(value) : u"0"_s + QString::number(value);
}

// A C++ remainder keeps the sign, so 100 is added before the second one: -1 gives 99 and 2017
// gives 17. The result is not padded, so 2005 gives 5.
QString yearOfCentury(int year)
{
    return QString::number(((year % 100) + 100) % 100);
}

// Matches the whole run of y's, so `.yy` is replaced once and leaves no stray y. The static keeps
// the compiled expression for later calls.
const QRegularExpression &shortYearToken()
{
    static const QRegularExpression token(u"\\.y+"_s);
    return token;
}

const QRegularExpression &eraToken()
{
    static const QRegularExpression token(u"\\.[Ee]+"_s);
    return token;
}

GeezDate today(const Clock &clock)
{
    return GeezDate::fromGregorian(clock.now());
}

bool sameMonth(const GeezDate &a, const GeezDate &b)
{
    return a.year() == b.year() && a.month() == b.month();
}

} // namespace

QString formatEthiopian(const GeezDate &value, const QString &pattern, FormatLanguage language, FormatLength length)
{
    if (pattern.isEmpty())
        throw CalendarError(u"pattern is empty!"_s);
    if (value.date() < 1 || value.date() > 30)
        throw CalendarError(u"incorrect date! needed 0 - 30, given "_s + QString::number(value.date()));
    if (value.month() < 1 || value.month() > 13)
        throw CalendarError(u"incorrect month! needed 1 - 13, given "_s + QString::number(value.month()));

    QString out = pattern;
    // `.sh` must go before `.s`, and `.mn` before `.m`, or the shorter token would consume the
    // start of the longer one. Matching is case-sensitive, which keeps `.d` apart from `.D`.
    out.replace(u".sh"_s, geezShiftLabel(language, value.shift()));
    out.replace(u".s"_s, twoDigits(value.second()));
    out.replace(u".mn"_s, twoDigits(value.minute()));
    out.replace(u".h"_s, twoDigits(value.hour()));
    out.replace(u".d"_s, twoDigits(value.date()));
    // weekday() has to convert the value to a Gregorian date, so that work is done only when the
    // token is present.
    if (out.contains(u".D"_s))
        out.replace(u".D"_s, geezWeekdayName(language, length, value.weekday()));
    out.replace(u".m"_s, twoDigits(value.month()));
    out.replace(u".M"_s, geezMonthName(language, length, value.month()));
    out.replace(shortYearToken(), yearOfCentury(value.year()));
    out.replace(u".Y"_s, QString::number(value.year()));
    out.replace(eraToken(), u"ዓ.ም"_s);
    return out;
}

QString formatGregorian(const QDateTime &dateTime, const QString &pattern)
{
    if (pattern.isEmpty())
        throw CalendarError(u"pattern is empty!"_s);
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();

    QString out = pattern;
    out.replace(u".s"_s, twoDigits(time.second()));
    out.replace(u".mn"_s, twoDigits(time.minute()));
    out.replace(u".h"_s, twoDigits(time.hour()));
    out.replace(u".d"_s, twoDigits(date.day()));
    out.replace(u".D"_s, gregorianWeekdayAbbreviation(date.dayOfWeek()));
    out.replace(u".m"_s, twoDigits(date.month()));
    out.replace(u".M"_s, gregorianMonthAbbreviation(date.month()));
    out.replace(shortYearToken(), yearOfCentury(date.year()));
    out.replace(u".Y"_s, QString::number(date.year()));
    out.replace(eraToken(), u"EC"_s);
    return out;
}

QString displayDate(const QDateTime &dateTime, const QString &pattern, Calender calender)
{
    if (calender == Calender::gc)
        return formatGregorian(dateTime, pattern);
    // An invalid date-time throws in fromGregorian, before the pattern is looked at.
    return formatEthiopian(GeezDate::fromGregorian(dateTime), pattern, FormatLanguage::en, FormatLength::short_);
}

QString displayDate(const Clock &clock, const QString &pattern, Calender calender)
{
    return displayDate(clock.now(), pattern, calender);
}

QString dayLabel(const QDateTime &dateTime, bool withYear, const Clock &clock)
{
    const GeezDate day = GeezDate::fromGregorian(dateTime);
    const GeezDate now = today(clock);
    // Equality ignores the time of day, so 00:01 and 23:59 both count as today.
    if (day == now)
        return u"Today"_s;
    if (day == now - 86'400)
        return u"Yesterday"_s;
    // Dates after today end up here too.
    return displayDate(dateTime, withYear ? u".D, .M .d, .Y"_s : u".D, .M .d"_s, Calender::gc);
}

QString dayLabel(const QDateTime &dateTime, bool withYear)
{
    return dayLabel(dateTime, withYear, SystemClock());
}

QString monthLabel(const QDateTime &dateTime, const Clock &clock)
{
    const GeezDate day = GeezDate::fromGregorian(dateTime);
    const GeezDate now = today(clock);
    if (sameMonth(day, now))
        return u"This Month"_s;
    // The step is about 30.42 days. From Meskerem 1 it passes over all of Pagume and lands in
    // Nehase, so a Pagume date then gets the Gregorian label.
    if (sameMonth(day, now - 2'628'288))
        return u"Last Month"_s;
    return displayDate(dateTime, u".M .Y"_s, Calender::gc);
}

QString monthLabel(const QDateTime &dateTime)
{
    return monthLabel(dateTime, SystemClock());
}

QString yearLabel(const QDateTime &dateTime, const Clock &clock)
{
    const GeezDate day = GeezDate::fromGregorian(dateTime);
    const GeezDate now = today(clock);
    if (sameMonth(day, now))
        return u"This Year"_s;
    // The step is 365 days and just the year is compared, so the month of the date plays no part.
    if (day.year() == (now - 31'536'000).year())
        return u"Last Year"_s;
    return displayDate(dateTime, u".Y"_s, Calender::gc);
}

QString yearLabel(const QDateTime &dateTime)
{
    return yearLabel(dateTime, SystemClock());
}
