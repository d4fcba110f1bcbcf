// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/clock.h"
#include "client/calendar/currentdateoptions.h"
#include "client/calendar/geezdate.h"
#include "client/kit/datepickermodel.h"
#include "client/storage/cachestore.h"
#include "client/storage/settingscontroller.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A clock that stands at 10:00 on the day it is given. Handed to a picker through `setClock`, it
// makes "today" a known day whenever the tests run.
class FixedClock : public QObject, public Clock
{
public:
    explicit FixedClock(QDate day) : m_day(day) {}
    QDateTime now() const override { return QDateTime(m_day, QTime(10, 0)); }

private:
    QDate m_day;
};

// Every code other than "am" counts as English.
FormatLanguage formatLanguageOf(const QString &code)
{
    return code == u"am"_s ? FormatLanguage::am : FormatLanguage::en;
}

// Builds the ISO text the picker uses as a day's key: `key(2023, 9, 6)` gives "2023-09-06".
QString key(int year, int month, int day)
{
    return QDate(year, month, day).toString(Qt::ISODate);
}

} // namespace

class TestDatePickerModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Days whose Ethiopian and Gregorian dates are known, each way through the picker and
    // back through the calendar.
    void knownDays_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("gregorian");

        // The typed texts are day/month/year in the Ethiopian calendar. In these rows the new year
        // falls on 12 September when the year before had a sixth day of Pagume, and on 11
        // September otherwise.
        QTest::newRow("Meskerem 1, 2000: the millennium, after a leap year") << u"1/1/2000"_s << QDate(2007, 9, 12);
        QTest::newRow("Meskerem 1, 2012, after the leap 2011") << u"1/1/2012"_s << QDate(2019, 9, 12);
        QTest::newRow("Meskerem 1, 2016, after the leap 2015") << u"1/1/2016"_s << QDate(2023, 9, 12);
        QTest::newRow("Meskerem 1, 2017, a common year") << u"1/1/2017"_s << QDate(2024, 9, 11);
        QTest::newRow("Meskerem 1, 2018, a common year") << u"1/1/2018"_s << QDate(2025, 9, 11);
        // Pagume is the thirteenth month. Its sixth day takes 11 September, which pushes the next
        // new year to the 12th, as the row for 1/1/2016 shows.
        QTest::newRow("Pagume 6, 2015") << u"6/13/2015"_s << QDate(2023, 9, 11);
        QTest::newRow("Pagume 6, 2011") << u"6/13/2011"_s << QDate(2019, 9, 11);
        QTest::newRow("Pagume 5, 2017, the end of a common year") << u"5/13/2017"_s << QDate(2025, 9, 10);
        QTest::newRow("Pagume 1, 2016") << u"1/13/2016"_s << QDate(2024, 9, 6);
        QTest::newRow("Tikimt 7, 2017") << u"7/2/2017"_s << QDate(2024, 10, 17);
        // Twelve months of 30 days make these easy to check: Tahsas 29 is 3 × 30 + 28 = 118 days
        // after Meskerem 1, and 11 September 2024 plus 118 days is 7 January 2025.
        QTest::newRow("Tahsas 29, 2017: Genna") << u"29/4/2017"_s << QDate(2025, 1, 7);
        QTest::newRow("Tir 11, 2016: Timket in a Gregorian leap year") << u"11/5/2016"_s << QDate(2024, 1, 20);
        QTest::newRow("Tahsas 9, 2019") << u"9/4/2019"_s << QDate(2026, 12, 18);
        QTest::newRow("Nehase 30, 2015") << u"30/12/2015"_s << QDate(2023, 9, 5);
    }

    void knownDays()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, gregorian);

        // The second argument says whether the text is Gregorian; `false` reads it as Ethiopian.
        QCOMPARE(DatePickerModel::parse(typed, false), std::optional(gregorian));
        DatePickerModel picker;
        picker.setCursor(gregorian);
        // The typed texts have no leading zeros because `cursorText` writes none, so the two can
        // be compared as they stand.
        QCOMPARE(picker.cursorText(), typed);
        // Checks the calendar class without the picker. The way back starts from a new date made
        // of the three numbers alone, so a wrong year, month or day cannot go unnoticed.
        const GeezDate back = GeezDate::fromGregorian(gregorian.year(), gregorian.month(), gregorian.day());
        QCOMPARE(GeezDate(back.year(), back.month(), back.date()).toGregorian().date(), gregorian);
    }

    void pagumeLength_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");

        // The years with six days leave a remainder of 3 when divided by 4: 1999, 2011, 2015 and
        // 2019. The others in the table have five.
        QTest::newRow("1999, before the millennium") << 1999 << 6;
        QTest::newRow("2011") << 2011 << 6;
        QTest::newRow("2012") << 2012 << 5;
        QTest::newRow("2015") << 2015 << 6;
        QTest::newRow("2016") << 2016 << 5;
        QTest::newRow("2017") << 2017 << 5;
        QTest::newRow("2019") << 2019 << 6;
    }

    void pagumeLength()
    {
        QFETCH(int, year);
        QFETCH(int, days);

        QCOMPARE(DatePickerModel::ethiopianMonthLength(year, 13), days);
        QCOMPARE(DatePickerModel::ethiopianMonthLength(year, 1), 30);
        // A whole year of days in order: Meskerem 1 to the last of Pagume, then the next new year.
        const QDate first = *DatePickerModel::parse(u"1/1/%1"_s.arg(year), false);
        const QDate last = *DatePickerModel::parse(u"%1/13/%2"_s.arg(days).arg(year), false);
        // Twelve months of 30 days and Pagume make the year, less one because `daysTo` counts the
        // steps between two days. For 2015 that is 360 + 6 − 1 = 365, for 2017 it is 364.
        QCOMPARE(first.daysTo(last), 360 + days - 1);
        // The day after the last of Pagume must be the next new year, so no day is skipped or
        // counted twice between two years.
        QCOMPARE(DatePickerModel::parse(u"1/1/%1"_s.arg(year + 1), false), std::optional(last.addDays(1)));
    }

    void typedEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("gregorian");
        // Invalid when the text is refused.
        QTest::addColumn<QDate>("day");

        const QDate tikimt7(2024, 10, 17);
        const QDate refused;
        QTest::newRow("day/month/year") << u"7/2/2017"_s << false << tikimt7;
        QTest::newRow("leading zeros") << u"07/02/2017"_s << false << tikimt7;
        QTest::newRow("spaces round the numbers") << u"  7 / 2 / 2017 "_s << false << tikimt7;
        QTest::newRow("dots") << u"7.2.2017"_s << false << tikimt7;
        QTest::newRow("dashes") << u"7-2-2017"_s << false << tikimt7;
        // Every month but Pagume has a 30th, and none has a 31st, which the next row refuses.
        QTest::newRow("the 30th of a month") << u"30/2/2017"_s << false << QDate(2024, 11, 9);
        QTest::newRow("the 31st") << u"31/1/2017"_s << false << refused;
        QTest::newRow("Pagume 6 of a leap year") << u"6/13/2015"_s << false << QDate(2023, 9, 11);
        QTest::newRow("Pagume 6 of a common year") << u"6/13/2016"_s << false << refused;
        // 2015 is a leap year, so this day is beyond even the longest Pagume.
        QTest::newRow("Pagume 7") << u"7/13/2015"_s << false << refused;
        QTest::newRow("day 0") << u"0/1/2017"_s << false << refused;
        QTest::newRow("month 0") << u"1/0/2017"_s << false << refused;
        QTest::newRow("month 14") << u"1/14/2017"_s << false << refused;
        // The year is written with four digits so that its value, and not its length, is what gets
        // it refused.
        QTest::newRow("year 0") << u"1/1/0000"_s << false << refused;
        QTest::newRow("a two-digit year") << u"7/2/17"_s << false << refused;
        QTest::newRow("three digits of day") << u"007/2/2017"_s << false << refused;
        QTest::newRow("a negative day") << u"-7/2/2017"_s << false << refused;
        QTest::newRow("no year") << u"7/2"_s << false << refused;
        QTest::newRow("a fourth part") << u"7/2/2017/1"_s << false << refused;
        QTest::newRow("no separators") << u"722017"_s << false << refused;
        QTest::newRow("text") << u"tomorrow"_s << false << refused;
        QTest::newRow("a month name") << u"7 Tikimt 2017"_s << false << refused;
        QTest::newRow("empty") << QString() << false << refused;
        QTest::newRow("blanks") << u"   "_s << false << refused;
        // This is 7/2/2017 in Arabic-Indic digits. The date itself is good, so the refusal shows
        // that only the digits 0 to 9 are read.
        QTest::newRow("other digits") << u"٧/٢/٢٠١٧"_s << false << refused;
        QTest::newRow("Gregorian day/month/year") << u"17/10/2024"_s << true << tikimt7;
        QTest::newRow("Gregorian leap day") << u"29/2/2024"_s << true << QDate(2024, 2, 29);
        QTest::newRow("Gregorian 29 February of a common year") << u"29/2/2023"_s << true << refused;
        // The same text is 9 November 2024 when read as Ethiopian, in a row above. The pair shows
        // that the calendar chosen decides what is a valid day.
        QTest::newRow("Gregorian 30th of February") << u"30/2/2017"_s << true << refused;
        QTest::newRow("Gregorian month 13") << u"1/13/2017"_s << true << refused;
    }

    void typedEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, gregorian);
        QFETCH(QDate, day);

        const std::optional<QDate> expected = day.isValid() ? std::optional(day) : std::nullopt;
        QCOMPARE(DatePickerModel::parse(typed, gregorian), expected);

        // A refused text leaves the cursor where it was.
        DatePickerModel picker;
        // The calendar is set before `enter`, which reads the text in the picker's own calendar
        // and takes no flag as `parse` does.
        picker.setGregorian(gregorian);
        // No row expects this day, so a cursor still on it can only mean that the text did not
        // move it.
        const QDate start(2020, 3, 3);
        picker.setCursor(start);
        QCOMPARE(picker.enter(typed), day.isValid());
        QCOMPARE(picker.cursor(), day.isValid() ? day : start);
    }

    void enteredDayOutsideTheLimits()
    {
        DatePickerModel picker;
        // The limits are 1/1/2017 and 7/2/2017 in the Ethiopian calendar, and both days are
        // themselves allowed.
        picker.setMinimumKey(key(2024, 9, 11));
        picker.setMaximumKey(key(2024, 10, 17));
        QVERIFY(picker.enter(u"7/2/2017"_s));
        // One day past the maximum; the next line tries 5/13/2016, which is 10 September 2024 and
        // one day before the minimum. A typed day outside the limits is refused, not moved to the
        // nearest allowed one.
        QVERIFY(!picker.enter(u"8/2/2017"_s));
        QVERIFY(!picker.enter(u"5/13/2016"_s));
        QCOMPARE(picker.cursor(), QDate(2024, 10, 17));
        // Unlike typing, a move that would pass a limit stops at it: a day forward stays on the
        // maximum, and a year back from there lands on the minimum.
        picker.moveDays(1);
        QCOMPARE(picker.cursor(), QDate(2024, 10, 17));
        picker.moveYears(-1);
        QCOMPARE(picker.cursor(), QDate(2024, 9, 11));
    }

    void moves_data()
    {
        QTest::addColumn<bool>("gregorian");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("to");

        QTest::newRow("a day into Pagume 6") << false << u"5/13/2015"_s << u"days"_s << 1 << u"6/13/2015"_s;
        QTest::newRow("a day over the new year after a leap year")
            << false << u"6/13/2015"_s << u"days"_s << 1 << u"1/1/2016"_s;
        QTest::newRow("a day back over a common year's end")
            << false << u"1/1/2018"_s << u"days"_s << -1 << u"5/13/2017"_s;
        // From Meskerem 3, two days back reach Meskerem 1 and five more cross the whole of a
        // five-day Pagume to its first day.
        QTest::newRow("a week back over Pagume") << false << u"3/1/2017"_s << u"days"_s << -7 << u"1/13/2016"_s;
        // A month move keeps the day where it can and otherwise takes the last day of the month it
        // reaches: the 30th becomes 6 in a leap year, and 5 in the common year of the next row.
        QTest::newRow("a month from Nehase 30 to Pagume 6")
            << false << u"30/12/2015"_s << u"months"_s << 1 << u"6/13/2015"_s;
        QTest::newRow("a month from Nehase 30 to Pagume 5")
            << false << u"30/12/2016"_s << u"months"_s << 1 << u"5/13/2016"_s;
        // The day stays 6 here. A move does not remember that Pagume was at its end, so it does
        // not go on to Meskerem 30.
        QTest::newRow("a month from Pagume into the new year")
            << false << u"6/13/2015"_s << u"months"_s << 1 << u"6/1/2016"_s;
        QTest::newRow("a month back from Meskerem 30")
            << false << u"30/1/2016"_s << u"months"_s << -1 << u"6/13/2015"_s;
        // Twelve months would only reach 7/1/2018, since the Ethiopian year has thirteen.
        QTest::newRow("thirteen months are a year") << false << u"7/2/2017"_s << u"months"_s << 13 << u"7/2/2018"_s;
        QTest::newRow("a year from Pagume 6") << false << u"6/13/2015"_s << u"years"_s << 1 << u"5/13/2016"_s;
        // For `showMonth` and `showYear` the count is the month or year to go to, not a number of
        // steps. Day 7 is cut to 5 because Pagume 2017 has five days.
        QTest::newRow("to another month") << false << u"7/2/2017"_s << u"showMonth"_s << 13 << u"5/13/2017"_s;
        // 2023 is a leap year as well, so the sixth of Pagume survives the jump.
        QTest::newRow("to another year") << false << u"6/13/2019"_s << u"showYear"_s << 2023 << u"6/13/2023"_s;
        QTest::newRow("Gregorian month to a short February")
            << true << u"31/1/2024"_s << u"months"_s << 1 << u"29/2/2024"_s;
        QTest::newRow("Gregorian year from a leap day") << true << u"29/2/2024"_s << u"years"_s << 1 << u"28/2/2025"_s;
    }

    void moves()
    {
        QFETCH(bool, gregorian);
        QFETCH(QString, from);
        QFETCH(QString, move);
        QFETCH(int, count);
        QFETCH(QString, to);

        DatePickerModel picker;
        picker.setGregorian(gregorian);
        // The starting day is typed in the row's calendar, so `setGregorian` has to come first.
        // Checking the result keeps a mistyped start from passing as a failed move.
        QVERIFY(picker.enter(from));
        // The names match the `move` column. The last branch takes whatever is left as `showYear`,
        // so a new kind of move needs a branch of its own.
        if (move == u"days"_s)
            picker.moveDays(count);
        else if (move == u"months"_s)
            picker.moveMonths(count);
        else if (move == u"years"_s)
            picker.moveYears(count);
        else if (move == u"showMonth"_s)
            picker.showMonth(count);
        else
            picker.showYear(count);
        QCOMPARE(picker.cursorText(), to);
    }

    // Pagume 2015 starts on a Wednesday and has six days; today and the chosen day are marked.
    void monthGrid()
    {
        // 8 September 2023 is Pagume 3, 2015, a Friday, and the selected 11 September is Pagume 6.
        // Both lie in the same month, so one grid shows both marks on different cells.
        FixedClock clock(QDate(2023, 9, 8));
        DatePickerModel picker;
        picker.setClock(&clock);
        picker.setSelectedKey(key(2023, 9, 11));
        QCOMPARE(picker.year(), 2015);
        QCOMPARE(picker.month(), 13);
        QCOMPARE(picker.title(), u"Pagumen 2015"_s);
        QCOMPARE(picker.monthNames().size(), 13);
        QCOMPARE(picker.weekdayNames().first(), u"Mon"_s);

        const QVariantList cells = picker.cells();
        // Weeks start on Monday, so a month that begins on a Wednesday has two blank cells before
        // it, and none follow the last day. A blank cell has day 0, and in this month day n is at
        // index n + 1.
        QCOMPARE(cells.size(), 2 + 6);
        QCOMPARE(cells.at(1).toMap().value(u"day"_s), 0);
        const QVariantMap first = cells.at(2).toMap();
        QCOMPARE(first.value(u"day"_s), 1);
        QCOMPARE(first.value(u"key"_s), key(2023, 9, 6));
        QCOMPARE(first.value(u"name"_s), u"Wednesday, Pagumen 1, 2015"_s);
        const QVariantMap friday = cells.at(4).toMap();
        QVERIFY(friday.value(u"today"_s).toBool());
        QVERIFY(!friday.value(u"selected"_s).toBool());
        const QVariantMap last = cells.last().toMap();
        QCOMPARE(last.value(u"day"_s), 6);
        QVERIFY(last.value(u"selected"_s).toBool());
        // The test never sets the cursor; that the selected day is also the current one shows that
        // `setSelectedKey` moved it there.
        QVERIFY(last.value(u"current"_s).toBool());
        QVERIFY(!last.value(u"today"_s).toBool());
        QCOMPARE(picker.todayKey(), key(2023, 9, 8));
    }

    void namesInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<bool>("gregorian");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("firstWeekday");

        // Every row shows the same day, 17 October 2024 or Tikimt 7, 2017. With the default
        // English names the second Ethiopian month is called October too, so here only the day and
        // the year tell the calendars apart.
        QTest::newRow("English, Ethiopian") << u"en"_s << false << false << u"October 2017"_s
                                            << u"Thursday, October 7, 2017"_s << u"Oct 07, 2017"_s << u"Mon"_s;
        QTest::newRow("Amharic, Ethiopian")
            << u"am"_s << false << false << u"ጥቅምት 2017"_s << u"ሐሙስ, ጥቅምት 7, 2017"_s << u"ጥቅ 07, 2017"_s << u"ሰኞ"_s;
        QTest::newRow("English, Ethiopian months by their names")
            << u"en"_s << true << false << u"Tikimt 2017"_s << u"Thursday, Tikimt 7, 2017"_s << u"Tik 07, 2017"_s
            << u"Mon"_s;
        // The short text gets its "GC" only when Ethiopian months go by their own names; the next
        // row, with those names off, has none. The title and the long name stay without it in
        // both.
        QTest::newRow("English, Gregorian beside Ethiopian names")
            << u"en"_s << true << true << u"October 2024"_s << u"Thursday, October 17, 2024"_s << u"Oct 17, 2024 GC"_s
            << u"Mon"_s;
        QTest::newRow("English, Gregorian") << u"en"_s << false << true << u"October 2024"_s
                                            << u"Thursday, October 17, 2024"_s << u"Oct 17, 2024"_s << u"Mon"_s;
    }

    void namesInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, latin);
        QFETCH(bool, gregorian);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, shortText);
        QFETCH(QString, firstWeekday);

        // The month-name choice as the interface sets it for every date on screen.
        CurrentDateOptions::set(
            {formatLanguageOf(language), latin ? EthiopianMonthNames::latin : EthiopianMonthNames::gregorianStyle});
        DatePickerModel picker;
        picker.setLanguage(language);
        picker.setGregorian(gregorian);
        picker.setCursorKey(key(2024, 10, 17));
        QCOMPARE(picker.title(), title);
        QCOMPARE(picker.cursorName(), name);
        QCOMPARE(picker.shortTextOfKey(key(2024, 10, 17)), shortText);
        QCOMPARE(picker.weekdayNames().first(), firstWeekday);
        // The Ethiopian list has Pagume as its thirteenth name.
        QCOMPARE(picker.monthNames().size(), gregorian ? 12 : 13);
        // The options are set for every date at once, not for this picker, so they are put back to
        // their defaults for the tests that follow.
        CurrentDateOptions::set({});
    }

    // The user's calendar setting decides what the picker shows, until the page sets it.
    void followsTheCalendarSetting()
    {
        // The directory is declared first, so it is removed last, after the picker, the settings
        // and the cache that use it are gone.
        QTemporaryDir dir;
        CacheStore cache(dir.path());
        SettingsController settings(cache, [] { return false; });
        DatePickerModel picker;
        picker.followSettings(&settings);
        picker.setCursorKey(key(2024, 10, 17));
        // Settings without a stored choice leave the picker on the Ethiopian calendar.
        QVERIFY(!picker.gregorian());
        settings.setCalender(Calender::gc);
        QVERIFY(picker.gregorian());
        QCOMPARE(picker.title(), u"October 2024"_s);
        QCOMPARE(picker.monthNames().size(), 12);
        settings.setCalender(Calender::ec);
        QCOMPARE(picker.title(), u"October 2017"_s);
        // Setting the calendar on the picker itself ends its following of the settings.
        picker.setGregorian(true);
        // The setting is already `ec`, so it goes to `gc` first to make the next line a real
        // change, one that a picker still following would take up.
        settings.setCalender(Calender::gc);
        settings.setCalender(Calender::ec);
        QVERIFY(picker.gregorian());
    }

    // A language set on the picker wins over the interface's, and a change of the interface's
    // options turns the page anew.
    void followsTheDateOptions()
    {
        DatePickerModel picker;
        picker.setCursorKey(key(2024, 10, 17));
        // The spy starts after the cursor is placed, so what it counts comes from the change of
        // options alone.
        QSignalSpy turned(&picker, &DatePickerModel::pageChanged);
        CurrentDateOptions::set({FormatLanguage::en, EthiopianMonthNames::latin});
        // At least one signal is asked for and not an exact number, since turning the page more
        // than once does no harm.
        QVERIFY(turned.count() > 0);
        QCOMPARE(picker.title(), u"Tikimt 2017"_s);
        // The shared options still say English here, so an Amharic title can only come from the
        // picker's own language.
        picker.setLanguage(u"am"_s);
        QCOMPARE(picker.title(), u"ጥቅምት 2017"_s);
        CurrentDateOptions::set({});
    }
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestDatePickerModel)
#include "tst_datepickermodel.moc"
