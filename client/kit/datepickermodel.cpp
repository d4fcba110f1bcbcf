// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/datepickermodel.h"

#include "client/calendar/clock.h"
#include "client/calendar/currentdateoptions.h"
#include "client/calendar/dateformat.h"
#include "client/calendar/geezdate.h"
#include "client/calendar/geeznames.h"
#include "client/kit/engineservices.h"
#include "client/kit/followtexts.h"
#include "client/storage/interfacelanguage.h"
#include "client/storage/settingscontroller.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

// A code other than these three, the empty one included, is shown in English.
FormatLanguage formatLanguageOf(const QString &code)
{
    if (code == u"am"_s)
        return FormatLanguage::am;
    if (code == u"ti"_s)
        return FormatLanguage::ti;
    if (code == u"om"_s)
        return FormatLanguage::om;
    return FormatLanguage::en;
}

// Checks no ranges itself; dates that come from a user go through dayIn, which does so first.
QDate gregorianOf(int year, int month, int day)
{
    return GeezDate(year, month, day).toGregorian().date();
}

} // namespace

DatePickerModel::DatePickerModel(QObject *parent) : QObject(parent)
{
    // The names follow the interface language and the month-name choice, and the texts of
    // its own (the typed entry's hint, the full date's order) the catalogue.
    followTexts(this, &DatePickerModel::pageChanged);
}

DateOptions DatePickerModel::options() const
{
    DateOptions options = CurrentDateOptions::value();
    // The interface's language is the one the picker's own texts are in; its names follow it
    // even where the date options have not been told of a switch yet.
    options.language = m_language.isEmpty() ? InterfaceLanguage::current() : formatLanguageOf(m_language);
    return options;
}

// Runs once QML has set the properties, so a calendar given in QML is already marked as chosen
// before the settings are followed. An object without a QML engine follows no settings.
void DatePickerModel::componentComplete()
{
    if (QQmlEngine *engine = qmlEngine(this))
        followSettings(EngineServices::of<SettingsController>(engine));
}

void DatePickerModel::followSettings(SettingsController *settings)
{
    // The old controller is let go before the new one is stored; otherwise a change in either
    // would move the picker. Null just stops the following.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (!settings)
        return;
    const auto follow = [this] {
        // A calendar set through setGregorian wins over the settings for good.
        if (m_gregorianSet || !m_settings)
            return;
        const bool gregorian = m_settings->calender().value() == Calender::gc;
        if (gregorian == m_gregorian)
            return;
        m_gregorian = gregorian;
        Q_EMIT pageChanged();
    };
    connect(settings, &SettingsController::calenderChanged, this, follow);
    // The signal reports later changes alone, so the present value is taken over here.
    follow();
}

void DatePickerModel::setGregorian(bool gregorian)
{
    // Marked before the comparison: setting the value already in use still fixes it against later
    // changes in the settings.
    m_gregorianSet = true;
    if (gregorian == m_gregorian)
        return;
    m_gregorian = gregorian;
    Q_EMIT pageChanged();
}

void DatePickerModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT pageChanged();
}

void DatePickerModel::setClock(QObject *clock)
{
    if (clock == m_clockObject)
        return;
    m_clockObject = clock;
    // An object that is not a Clock gives null here, and today() then uses the system's date.
    m_clock = dynamic_cast<const Clock *>(clock);
    Q_EMIT todayChanged();
    Q_EMIT pageChanged();
}

void DatePickerModel::setMinimum(const QDate &minimum)
{
    if (minimum == m_minimum)
        return;
    m_minimum = minimum;
    Q_EMIT pageChanged();
}

void DatePickerModel::setMaximum(const QDate &maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    Q_EMIT pageChanged();
}

// Clearing the selection moves the keys to today. The cursor may be clamped to the allowed range,
// whereas the selected day is kept as given.
void DatePickerModel::setSelected(const QDate &selected)
{
    const bool moved = selected != m_selected;
    m_selected = selected;
    // Opening the picker on a day starts the keys there, even when it is the same day again.
    setCursor(selected.isValid() ? selected : today());
    if (moved)
        Q_EMIT selectedChanged();
    Q_EMIT pageChanged();
}

// The cursor is the day that decides which month is shown, so the moves below all end here. A day
// outside the limits becomes the nearest limit, and an invalid one becomes today.
void DatePickerModel::setCursor(const QDate &cursor)
{
    const QDate day = clamped(cursor.isValid() ? cursor : today());
    if (day == m_cursor)
        return;
    m_cursor = day;
    Q_EMIT pageChanged();
}

QDate DatePickerModel::today() const
{
    // The clock object may be gone while the pointer is not yet cleared.
    return m_clock && m_clockObject ? m_clock->now().date() : QDate::currentDate();
}

// Keys are Gregorian ISO dates such as 2024-09-12 whichever calendar is shown, so switching
// calendars does not change what a key means. Other text gives an invalid date.
QDate DatePickerModel::fromKey(const QString &key)
{
    return QDate::fromString(key, Qt::ISODate);
}

QString DatePickerModel::keyOf(const QDate &day)
{
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

int DatePickerModel::yearOfKey(const QString &key) const
{
    const QDate day = fromKey(key);
    return day.isValid() ? fieldsOf(day).year : 0;
}

// Year, month and day in the shown calendar: September 12, 2024 gives 2017, 1, 2 in the Ethiopian
// one. An invalid day is read as today, so callers for whom that matters check first.
DatePickerModel::Ymd DatePickerModel::fieldsOf(const QDate &day) const
{
    const QDate shown = day.isValid() ? day : today();
    if (m_gregorian)
        return {shown.year(), shown.month(), shown.day()};
    const GeezDate geez = GeezDate::fromGregorian(shown.year(), shown.month(), shown.day());
    return {geez.year(), geez.month(), geez.date()};
}

int DatePickerModel::ethiopianMonthLength(int year, int month)
{
    // The thirteenth month has 5 or 6 days. In 2015 it ran from September 6 to 11, 2023, which is
    // 6 days; in 2016 from September 6 to 10, 2024, which is 5.
    if (month < 13)
        return 30;
    // Pagume runs to the next year's Meskerem 1, whose place the calendar knows.
    return int(gregorianOf(year, 13, 1).daysTo(gregorianOf(year + 1, 1, 1)));
}

int DatePickerModel::monthLength(bool gregorian, int year, int month)
{
    return gregorian ? QDate(year, month, 1).daysInMonth() : ethiopianMonthLength(year, month);
}

std::optional<QDate> DatePickerModel::dayIn(bool gregorian, int year, int month, int day)
{
    // The order of the tests matters: the month is known to be in range before its length is asked
    // for. February 30 fails at the length, month 13 at the limit of the Gregorian calendar.
    if (year < 1 || month < 1 || month > (gregorian ? 12 : 13) || day < 1 || day > monthLength(gregorian, year, month))
        return std::nullopt;
    const QDate date = gregorian ? QDate(year, month, day) : gregorianOf(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QDate DatePickerModel::clamped(const QDate &day) const
{
    if (m_minimum.isValid() && day < m_minimum)
        return m_minimum;
    if (m_maximum.isValid() && day > m_maximum)
        return m_maximum;
    return day;
}

bool DatePickerModel::allows(const QDate &day) const
{
    return day.isValid() && clamped(day) == day;
}

int DatePickerModel::year() const
{
    return fieldsOf(m_cursor).year;
}

int DatePickerModel::month() const
{
    return fieldsOf(m_cursor).month;
}

// In the English case the formula turns a Gregorian month into its place in a list that starts
// with September: January gives (1 + 3) % 12 + 1 = 5, September 1 and December 4.
QString DatePickerModel::monthName(int month, bool longForm) const
{
    const FormatLength length = longForm ? FormatLength::long_ : FormatLength::short_;
    DateOptions shown = options();
    if (!m_gregorian)
        return ethiopianMonthName(month, length, shown);
    // The calendar writes a Gregorian month alone only short; the long English name is its
    // Ethiopian list's from the fifth entry, and other languages take theirs from the locale.
    if (longForm && shown.language == FormatLanguage::en)
        return geezMonthName(FormatLanguage::en, length, (month + 3) % 12 + 1);
    if (longForm)
        return QLocale(QLocale::Amharic).monthName(month, QLocale::LongFormat);
    // A month named alone is no date beside Ethiopian ones: no mark.
    shown.monthNames = EthiopianMonthNames::gregorianStyle;
    // The pattern writes the month alone, so year, day and hour just have to make a valid date
    // inside that month.
    return displayDate(QDateTime(QDate(2000, month, 1), QTime(12, 0)), u".M"_s, Calender::gc, shown);
}

QString DatePickerModel::weekdayName(int weekday, bool longForm) const
{
    // The leading colons pick the calendar's function; without them the name would be looked up as
    // this method.
    return ::weekdayName(weekday, longForm ? FormatLength::long_ : FormatLength::short_, options());
}

QString DatePickerModel::title() const
{
    const Ymd shown = fieldsOf(m_cursor);
    return tr("%1 %2", "a month and its year").arg(monthName(shown.month, true), QString::number(shown.year));
}

QStringList DatePickerModel::monthNames() const
{
    QStringList names;
    for (int month = 1; month <= monthsInYear(); ++month)
        names.append(monthName(month, true));
    return names;
}

QVariantList DatePickerModel::yearChoices() const
{
    const int now = fieldsOf(today()).year;
    // In 2017 this offers 1987 to 2027, narrowed by the limits where they are set.
    int first = now - 30;
    int last = now + 10;
    if (m_minimum.isValid())
        first = std::max(first, fieldsOf(m_minimum).year);
    if (m_maximum.isValid())
        last = std::min(last, fieldsOf(m_maximum).year);
    const int shown = year();
    // The shown year is put back even when it lies outside that span, so that yearIndex() finds it
    // in the list.
    first = std::min(first, shown);
    last = std::max(last, shown);
    QVariantList years;
    for (int year = first; year <= last; ++year)
        years.append(year);
    return years;
}

int DatePickerModel::yearIndex() const
{
    return int(yearChoices().indexOf(QVariant(year())));
}

QStringList DatePickerModel::weekdayNames() const
{
    QStringList names;
    for (int weekday = 1; weekday <= 7; ++weekday)
        names.append(weekdayName(weekday, false));
    return names;
}

QStringList DatePickerModel::weekdayLongNames() const
{
    QStringList names;
    for (int weekday = 1; weekday <= 7; ++weekday)
        names.append(weekdayName(weekday, true));
    return names;
}

QVariantList DatePickerModel::cells() const
{
    const Ymd shown = fieldsOf(m_cursor);
    // Weeks begin on Monday. A month whose first day is a Wednesday (3) gets two blank cells,
    // which hold day 0 and no other entry, so a reader must test the day before the key.
    const std::optional<QDate> first = dayIn(m_gregorian, shown.year, shown.month, 1);
    if (!first)
        return {};
    const QDate now = today();
    QVariantList cells;
    for (int blank = 1; blank < first->dayOfWeek(); ++blank)
        cells.append(QVariantMap{{u"day"_s, 0}});
    const int length = monthLength(m_gregorian, shown.year, shown.month);
    for (int number = 1; number <= length; ++number) {
        // Counting on from the first day works for both calendars, because the months differ in
        // length but not in the run of days.
        const QDate day = first->addDays(number - 1);
        cells.append(QVariantMap{
            {u"day"_s, number},
            {u"key"_s, keyOf(day)},
            {u"name"_s, nameOf(day)},
            {u"today"_s, day == now},
            {u"selected"_s, day == m_selected},
            {u"current"_s, day == m_cursor},
            {u"enabled"_s, allows(day)},
        });
    }
    return cells;
}

QString DatePickerModel::entryHint() const
{
    return tr("day/month/year");
}

void DatePickerModel::moveDays(int days)
{
    setCursor(m_cursor.addDays(days));
}

void DatePickerModel::moveMonths(int months)
{
    const Ymd at = fieldsOf(m_cursor);
    const int count = monthsInYear();
    // Year and month become one running count of months. From month 13 of 2016, one step on is
    // 2016 × 13 + 12 + 1 = 26221, which divides into year 2017 with remainder 0, so month 1.
    const int index = at.year * count + (at.month - 1) + months;
    const int year = index / count;
    const int month = index % count + 1;
    // The day is cut to the length of the new month: the 30th moved into a thirteenth month of 5
    // days becomes the 5th. If there is no such date, the cursor stays.
    if (const auto day = dayIn(m_gregorian, year, month, std::min(at.day, monthLength(m_gregorian, year, month))))
        setCursor(*day);
}

void DatePickerModel::moveYears(int years)
{
    const Ymd at = fieldsOf(m_cursor);
    const int year = at.year + years;
    // February 29, 2024 moved by one year becomes February 28, 2025; the thirteenth month's sixth
    // day is cut in the same way.
    if (const auto day = dayIn(m_gregorian, year, at.month, std::min(at.day, monthLength(m_gregorian, year, at.month))))
        setCursor(*day);
}

void DatePickerModel::showMonth(int month)
{
    // Moves by the difference within the year, so the cutting of the day and the limits work as in
    // moveMonths.
    moveMonths(month - fieldsOf(m_cursor).month);
}

void DatePickerModel::showYear(int year)
{
    moveYears(year - fieldsOf(m_cursor).year);
}

bool DatePickerModel::enter(const QString &text)
{
    const std::optional<QDate> day = parse(text, m_gregorian);
    // A typed day outside the limits is refused, not moved to the nearest limit as a key press
    // would be, so the user sees that the entry was not taken.
    if (!day || !allows(*day))
        return false;
    setCursor(*day);
    return true;
}

QString DatePickerModel::textOf(const QDate &day) const
{
    if (!day.isValid())
        return {};
    const Ymd at = fieldsOf(day);
    // Day first and without leading zeros; parse reads this form back in the same calendar when
    // the year has four digits.
    return u"%1/%2/%3"_s.arg(at.day).arg(at.month).arg(at.year);
}

QString DatePickerModel::nameOf(const QDate &day) const
{
    if (!day.isValid())
        return {};
    const Ymd at = fieldsOf(day);
    // The numbers are passed as text so that no digit grouping gets into the year, and the
    // translation may put the four parts in another order.
    return tr("%1, %2 %3, %4", "weekday, month, day and year of a date")
        .arg(weekdayName(day.dayOfWeek(), true), monthName(at.month, true), QString::number(at.day),
             QString::number(at.year));
}

QString DatePickerModel::shortTextOf(const QDate &day) const
{
    if (!day.isValid())
        return {};
    // As every date on screen is written; noon is on that day in any time zone.
    return displayDate(QDateTime(day, QTime(12, 0)), u".M .d, .Y"_s, m_gregorian ? Calender::gc : Calender::ec,
                       options());
}

std::optional<QDate> DatePickerModel::parse(const QString &text, bool gregorian)
{
    // Day and month take one or two digits, the year exactly four, and /, . or - may stand between
    // them with spaces around.
    static const QRegularExpression pattern(
        u"^\\s*([0-9]{1,2})\\s*[/.-]\\s*([0-9]{1,2})\\s*[/.-]\\s*([0-9]{4})\\s*$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern checks the form alone: 31/2/2024 matches it and is then refused by dayIn as a
    // Gregorian date.
    return dayIn(gregorian, match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}
