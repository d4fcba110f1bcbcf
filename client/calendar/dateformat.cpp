// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/dateformat.h"

#include "client/calendar/calendarerror.h"
#include "client/calendar/clock.h"
#include "client/calendar/currentdateoptions.h"
#include "client/calendar/geezdate.h"
#include "client/calendar/geeznames.h"
#include "client/calendar/systemclock.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Turns dates into text by filling the dotted tokens of a pattern, in the Ethiopian or the
// Gregorian calendar. The format functions use fixed names, while displayDate and the label
// functions follow DateOptions, read from CurrentDateOptions when the caller gives none. Labels
// compare the date with a clock's now in the Ethiopian calendar and, when no wording fits, fall
// back to displayDate in the Gregorian one. Tokens are replaced one after another in the same
// string, so a longer token must go before its own prefix. An empty pattern throws CalendarError.
QString twoDigits(int value)
{
    return value > 9 ? QString::number(value) : u"0"_s + QString::number(value);
}

// The second modulo keeps negative years in range: -3 gives 97. There is no padding, so 2016 gives
// "16" and 2005 gives "5".
QString yearOfCentury(int year)
{
    return QString::number(((year % 100) + 100) % 100);
}

const QRegularExpression &shortYearToken()
{
    // A whole run of y is one token: ".y" and ".yyyy" both give the year of the century. The full
    // year is the capital ".Y".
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

// The year counts too, so the same month of another year does not match.
bool sameMonth(const GeezDate &a, const GeezDate &b)
{
    return a.year() == b.year() && a.month() == b.month();
}

using NameOf = std::function<QString(int)>;

// Fills the pattern for an Ethiopian date. Month names come from the caller's function, because
// displayDate may want Latin ones where formatEthiopian takes those of the given language; weekday
// and shift names follow language directly.
QString ethiopianWith(const GeezDate &value, const QString &pattern, FormatLanguage language, FormatLength length,
                      const NameOf &monthName)
{
    if (pattern.isEmpty())
        throw CalendarError(u"pattern is empty!"_s);
    if (value.date() < 1 || value.date() > 30)
        throw CalendarError(u"incorrect date! needed 0 - 30, given "_s + QString::number(value.date()));
    // The thirteenth month is valid. This check must come before the replacements, because
    // monthName is called below even when the pattern has no ".M".
    if (value.month() < 1 || value.month() > 13)
        throw CalendarError(u"incorrect month! needed 1 - 13, given "_s + QString::number(value.month()));

    QString out = pattern;
    // Order matters: ".sh" goes before ".s", and ".mn" before ".m". Otherwise ".mn" would turn
    // into the month number followed by a stray "n". Matching is case-sensitive, so ".d" leaves
    // ".D" alone.
    out.replace(u".sh"_s, geezShiftLabel(language, value.shift()));
    out.replace(u".s"_s, twoDigits(value.second()));
    out.replace(u".mn"_s, twoDigits(value.minute()));
    out.replace(u".h"_s, twoDigits(value.hour()));
    out.replace(u".d"_s, twoDigits(value.date()));
    // The weekday is worked out only for patterns that show it.
    if (out.contains(u".D"_s))
        out.replace(u".D"_s, geezWeekdayName(language, length, value.weekday()));
    out.replace(u".m"_s, twoDigits(value.month()));
    out.replace(u".M"_s, monthName(value.month()));
    out.replace(shortYearToken(), yearOfCentury(value.year()));
    out.replace(u".Y"_s, QString::number(value.year()));
    out.replace(eraToken(), u"ዓ.ም"_s);
    return out;
}

// The Gregorian counterpart of ethiopianWith, with both name functions supplied by the caller. It
// has no shift token: ".sh" would come out as the seconds followed by "h".
QString gregorianWith(const QDateTime &dateTime, const QString &pattern, const NameOf &weekdayName,
                      const NameOf &monthName)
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
    // Both name functions run whether or not the pattern uses them, so they must accept the 0 that
    // QDate returns for an invalid date.
    out.replace(u".D"_s, weekdayName(date.dayOfWeek()));
    out.replace(u".m"_s, twoDigits(date.month()));
    out.replace(u".M"_s, monthName(date.month()));
    out.replace(shortYearToken(), yearOfCentury(date.year()));
    out.replace(u".Y"_s, QString::number(date.year()));
    out.replace(eraToken(), u"EC"_s);
    return out;
}

// The Gregorian months have no names in the calendar's tables but English ones: the other
// languages take theirs from the catalogue.
constexpr std::array<const char *, 12> gregorianMonthSources{
    QT_TRANSLATE_NOOP("GregorianMonth", "Jan"), QT_TRANSLATE_NOOP("GregorianMonth", "Feb"),
    QT_TRANSLATE_NOOP("GregorianMonth", "Mar"), QT_TRANSLATE_NOOP("GregorianMonth", "Apr"),
    QT_TRANSLATE_NOOP("GregorianMonth", "May"), QT_TRANSLATE_NOOP("GregorianMonth", "Jun"),
    QT_TRANSLATE_NOOP("GregorianMonth", "Jul"), QT_TRANSLATE_NOOP("GregorianMonth", "Aug"),
    QT_TRANSLATE_NOOP("GregorianMonth", "Sep"), QT_TRANSLATE_NOOP("GregorianMonth", "Oct"),
    QT_TRANSLATE_NOOP("GregorianMonth", "Nov"), QT_TRANSLATE_NOOP("GregorianMonth", "Dec")};

// English and out-of-range months go to the calendar's own table; the range test also keeps at()
// below from throwing. For the rest, month 9 looks up index 8, "Sep", in the current translation.
QString gregorianMonthName(int month, const DateOptions &options)
{
    if (options.language == FormatLanguage::en || month < 1 || month > 12)
        return gregorianMonthAbbreviation(month);
    return QCoreApplication::translate("GregorianMonth", gregorianMonthSources.at(month - 1));
}

// A pattern of time tokens alone (".h:.mn") writes no date, and a time is not what the mark is about.
bool writesADate(const QString &pattern)
{
    // The lookahead tells the month from the minutes: ".d/.m" writes a date, ".h:.mn" does not.
    static const QRegularExpression dateToken(u"\\.(?:[dDMYy]|m(?!n))"_s);
    return pattern.contains(dateToken);
}

QString gregorianForScreen(const QDateTime &dateTime, const QString &pattern, const DateOptions &options)
{
    const QString text = gregorianWith(
        dateTime, pattern, [&options](int weekday) { return weekdayName(weekday, FormatLength::short_, options); },
        [&options](int month) { return gregorianMonthName(month, options); });
    // The mark is added to the finished text, not to the pattern, so its letters are never
    // searched for tokens. A translation can put it before or after the date.
    if (options.marksGregorian() && writesADate(pattern))
        return QCoreApplication::translate("DateDisplay", "%1 GC", "a Gregorian date beside Ethiopian ones").arg(text);
    return text;
}

// Callers wrap the text in QT_TRANSLATE_NOOP with the same "DateLabel" context, so that the
// translation tools find it and this lookup matches.
QString translatedLabel(const char *text)
{
    return QCoreApplication::translate("DateLabel", text);
}

} // namespace

// Writes in the language passed in, whatever options are in force for the screen.
QString formatEthiopian(const GeezDate &value, const QString &pattern, FormatLanguage language, FormatLength length)
{
    return ethiopianWith(value, pattern, language, length,
                         [language, length](int month) { return geezMonthName(language, length, month); });
}

// Takes the abbreviations from the fixed tables and never adds the Gregorian mark, unlike
// displayDate.
QString formatGregorian(const QDateTime &dateTime, const QString &pattern)
{
    return gregorianWith(dateTime, pattern, &gregorianWeekdayAbbreviation, &gregorianMonthAbbreviation);
}

QString displayDate(const QDateTime &dateTime, const QString &pattern, Calender calender)
{
    return displayDate(dateTime, pattern, calender, CurrentDateOptions::value());
}

// Only the Ethiopian branch converts the date. Its weekday, shift and month names are the short
// forms, and the month may be in Latin letters if the options say so.
QString displayDate(const QDateTime &dateTime, const QString &pattern, Calender calender, const DateOptions &options)
{
    if (calender == Calender::gc)
        return gregorianForScreen(dateTime, pattern, options);
    return ethiopianWith(GeezDate::fromGregorian(dateTime), pattern, options.language, FormatLength::short_,
                         [&options](int month) { return ethiopianMonthName(month, FormatLength::short_, options); });
}

QString displayDate(const Clock &clock, const QString &pattern, Calender calender)
{
    return displayDate(clock.now(), pattern, calender);
}

QString ethiopianMonthName(int month, FormatLength length)
{
    return ethiopianMonthName(month, length, CurrentDateOptions::value());
}

// Latin names take precedence over the language's own table.
QString ethiopianMonthName(int month, FormatLength length, const DateOptions &options)
{
    if (options.latinMonthNames())
        return latinMonthName(length, month);
    return geezMonthName(options.language, length, month);
}

QString weekdayName(int weekday, FormatLength length)
{
    return weekdayName(weekday, length, CurrentDateOptions::value());
}

// Weekdays are numbered as in QDate::dayOfWeek, 1 for Monday, since gregorianForScreen passes that
// number straight in. The month-name choice has no effect here.
QString weekdayName(int weekday, FormatLength length, const DateOptions &options)
{
    return geezWeekdayName(options.language, length, weekday);
}

QString dayLabel(const QDateTime &dateTime, bool withYear, const Clock &clock)
{
    return dayLabel(dateTime, withYear, clock, CurrentDateOptions::value());
}

QString dayLabel(const QDateTime &dateTime, bool withYear, const Clock &clock, const DateOptions &options)
{
    const GeezDate day = GeezDate::fromGregorian(dateTime);
    const GeezDate now = today(clock);
    if (day == now)
        return translatedLabel(QT_TRANSLATE_NOOP("DateLabel", "Today"));
    // 86'400 seconds make one day. Any other date, tomorrow included, is written out below.
    if (day == now - 86'400)
        return translatedLabel(QT_TRANSLATE_NOOP("DateLabel", "Yesterday"));
    // The fallback is Gregorian even though the comparison was Ethiopian, and it gets the GC mark
    // when the options ask for it. For 5 September 2024, ".d" gives "05" and ".Y" gives "2024".
    return displayDate(dateTime, withYear ? u".D, .M .d, .Y"_s : u".D, .M .d"_s, Calender::gc, options);
}

QString dayLabel(const QDateTime &dateTime, bool withYear)
{
    // The temporary clock lives until the call returns, long enough for the reference passed on.
    return dayLabel(dateTime, withYear, SystemClock());
}

QString monthLabel(const QDateTime &dateTime, const Clock &clock)
{
    return monthLabel(dateTime, clock, CurrentDateOptions::value());
}

QString monthLabel(const QDateTime &dateTime, const Clock &clock, const DateOptions &options)
{
    // Months are compared as Ethiopian ones, which start within Gregorian months. On 15 September
    // 2023, the 5th is not in this month, because the Ethiopian year turned on the 12th.
    const GeezDate day = GeezDate::fromGregorian(dateTime);
    const GeezDate now = today(clock);
    if (sameMonth(day, now))
        return translatedLabel(QT_TRANSLATE_NOOP("DateLabel", "This Month"));
    if (sameMonth(day, now - 2'628'288))
        return translatedLabel(QT_TRANSLATE_NOOP("DateLabel", "Last Month"));
    // Written with the Gregorian month and year, not the Ethiopian month compared above.
    return displayDate(dateTime, u".M .Y"_s, Calender::gc, options);
}

QString monthLabel(const QDateTime &dateTime)
{
    return monthLabel(dateTime, SystemClock());
}

QString yearLabel(const QDateTime &dateTime, const Clock &clock)
{
    return yearLabel(dateTime, clock, CurrentDateOptions::value());
}

QString yearLabel(const QDateTime &dateTime, const Clock &clock, const DateOptions &options)
{
    const GeezDate day = GeezDate::fromGregorian(dateTime);
    const GeezDate now = today(clock);
    if (sameMonth(day, now))
        return translatedLabel(QT_TRANSLATE_NOOP("DateLabel", "This Year"));
    if (day.year() == (now - 31'536'000).year())
        return translatedLabel(QT_TRANSLATE_NOOP("DateLabel", "Last Year"));
    // Writes the Gregorian year, while the comparisons above use Ethiopian years.
    return displayDate(dateTime, u".Y"_s, Calender::gc, options);
}

QString yearLabel(const QDateTime &dateTime)
{
    return yearLabel(dateTime, SystemClock());
}
