// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/calendarenums.h"
#include "client/calendar/dateoptions.h"

#include <QDateTime>
#include <QString>

class Clock;
class GeezDate;

// Dates on screen. A pattern is free text with dot tokens (".d", ".M", ".Y", …)
// replaced one kind after the other in a fixed order, each everywhere in the
// text the earlier replacements produced; everything else is copied.

/// Tokens, in order: ".sh" shift label, ".s" second, ".mn" minute, ".h" hour on
/// the Ethiopian clock, ".d" date, ".D" weekday name, ".m" month number, ".M"
/// month name, "." and y's the year modulo 100, ".Y" the year, "." and E's or e's
/// "ዓ.ም". Throws CalendarError for an empty pattern, a date outside 1–30 or a
/// month outside 1–13.
QString formatEthiopian(const GeezDate &value, const QString &pattern, FormatLanguage language = FormatLanguage::ti,
                        FormatLength length = FormatLength::long_);

/// Tokens, in order: ".s" second (so ".sh" is the second and an "h"), ".mn"
/// minute, ".h" 24-hour hour, ".d" day, ".D" "Mon"…"Sun", ".m" month number, ".M"
/// "Jan"…"Dec", "." and y's the year modulo 100, ".Y" the year, "." and E's or
/// e's "EC". The date-time's own fields are written. Throws CalendarError for an
/// empty pattern.
QString formatGregorian(const QDateTime &dateTime, const QString &pattern);

// The display functions below write dates for the screen. Each takes the options to write
// with; without them it takes the process's current ones (`CurrentDateOptions`), whose defaults
// write every date as it always was.

/// The one way dates reach the screen. With `ec` the Ethiopian value with short names in the
/// options' language (in English the months named as the options say); with `gc` the Gregorian
/// formatter, whose weekday and month names follow the language too, the date then marked "GC"
/// when the options ask for it (a pattern of time tokens alone is not a date and stays unmarked).
QString displayDate(const QDateTime &dateTime, const QString &pattern, Calender calender = Calender::ec);
QString displayDate(const QDateTime &dateTime, const QString &pattern, Calender calender, const DateOptions &options);
/// The same for the clock's current time.
QString displayDate(const Clock &clock, const QString &pattern, Calender calender = Calender::ec);

/// An Ethiopian month's name (1 = Meskerem … 13 = Pagume) as the dates of these options name it,
/// for screens that show a month on its own (a picker's header); empty out of range.
QString ethiopianMonthName(int month, FormatLength length);
QString ethiopianMonthName(int month, FormatLength length, const DateOptions &options);
/// A weekday's name (Monday = 1) in the options' language; empty out of range.
QString weekdayName(int weekday, FormatLength length);
QString weekdayName(int weekday, FormatLength length, const DateOptions &options);

/// "Today", "Yesterday" (by Ethiopian date against the clock's today), or the
/// Gregorian ".D, .M .d, .Y" (with the year) or ".D, .M .d". The words are translated when read.
QString dayLabel(const QDateTime &dateTime, bool withYear, const Clock &clock);
QString dayLabel(const QDateTime &dateTime, bool withYear, const Clock &clock, const DateOptions &options);
QString dayLabel(const QDateTime &dateTime, bool withYear);

/// "This Month", "Last Month" (today stepped back 2,628,288 seconds), or the
/// Gregorian ".M .Y"; compared by Ethiopian year and month.
QString monthLabel(const QDateTime &dateTime, const Clock &clock);
QString monthLabel(const QDateTime &dateTime, const Clock &clock, const DateOptions &options);
QString monthLabel(const QDateTime &dateTime);

/// "This Year" when the Ethiopian year and month are today's (the yearly lists
/// step back whole years from today, so only today's own entry carries it),
/// "Last Year" when the Ethiopian year is that of today stepped back 31,536,000
/// seconds, else the Gregorian ".Y".
QString yearLabel(const QDateTime &dateTime, const Clock &clock);
QString yearLabel(const QDateTime &dateTime, const Clock &clock, const DateOptions &options);
QString yearLabel(const QDateTime &dateTime);
