// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/calendarerror.h"
#include "client/calendar/clock.h"
#include "client/calendar/dateformat.h"
#include "client/calendar/geezdate.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the date formatters and the relative labels against tables of expected texts. Label tests
// use a clock fixed at 10:00 on 2024-09-11, so their results do not move with the day of the run.
// Each `_data` slot fills the rows for the slot it is named after, which fetches the columns by
// name and makes the comparison. Error cases are stored as callables and run through failureOf,
// which turns a CalendarError into its message.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// Builds the value in local time, the same time spec that GeezDate::toGregorian returns.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

// The returned text is dropped, as just the error matters. If nothing is thrown the result is
// empty, which fails against the non-empty messages in the table. Other exception types pass
// through.
QString failureOf(const std::function<QString()> &work)
{
    try {
        work();
    } catch (const CalendarError &error) {
        return error.message();
    }
    return {};
}

// Meskerem 1, 2017, in the morning.
const FixedClock newYear(local(2024, 9, 11, 10));

} // namespace

// Qt Test runs the private slots as tests and calls a matching `_data` slot first, then the test
// once per row. The name and type in each QFETCH must agree with the addColumn call, or the test
// aborts.
class TestDateFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayDate_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<Calender>("calender");
        QTest::addColumn<QString>("expected");

        // The 7 seconds appear only in the Gregorian `.sh` row, padded to 07.
        const QDateTime afternoon = local(2024, 9, 11, 14, 30, 7);
        // 14:30 is 2 on a twelve-hour dial, and six hours further gives 8. Hours 6 to 17 belong to
        // the day shift, hence D.
        QTest::newRow("sale time, day") << afternoon << u".h:.mn .sh"_s << Calender::ec << u"08:30 D"_s;
        // 20:05 is 8 on the dial. Above 6, six is taken away, giving 2, and 20 is past 17, hence
        // N.
        QTest::newRow("sale time, night")
            << local(2024, 9, 11, 20, 5) << u".h:.mn .sh"_s << Calender::ec << u"02:05 N"_s;
        QTest::newRow("Gregorian time") << afternoon << u".h:.mn"_s << Calender::gc << u"14:30"_s;
        QTest::newRow("Gregorian day with year")
            << afternoon << u".D, .M .d, .Y"_s << Calender::gc << u"Wed, Sep 11, 2024"_s;
        QTest::newRow("Ethiopian short year") << afternoon << u".M .d, .y"_s << Calender::ec << u"Sep 01, 17"_s;
        QTest::newRow("Ethiopian movement")
            << afternoon << u".d-.m-.Y .h:.mn"_s << Calender::ec << u"01-01-2017 08:30"_s;
        QTest::newRow("Ethiopian weekday and era")
            << afternoon << u".D .M .Y .EE"_s << Calender::ec << u"Wed Sep 2017 ዓ.ም"_s;
        // The day before Meskerem 1, 2018, so it reads the thirteenth and last month entry.
        QTest::newRow("Ethiopian last month") << local(2025, 9, 10) << u".M .d"_s << Calender::ec << u"Pag 05"_s;
        QTest::newRow("Gregorian .sh is no token") << afternoon << u".sh"_s << Calender::gc << u"07h"_s;
        // A plain replacement of `.y` would give "5y" for the first half. The year 2005 also shows
        // that the short year has no leading zero.
        QTest::newRow("two y's are one token") << local(2005, 3, 1) << u".yy|.y"_s << Calender::gc << u"5|5"_s;
        QTest::newRow("Gregorian era") << afternoon << u".Y .e"_s << Calender::gc << u"2024 EC"_s;
        QTest::newRow("queued sale text") << afternoon << u".Y-.m-.d-.h-.mn"_s << Calender::gc << u"2024-09-11-14-30"_s;
        QTest::newRow("month key") << local(2024, 1, 5) << u".m-.Y"_s << Calender::gc << u"01-2024"_s;
        QTest::newRow("every Gregorian month name") << local(2024, 12, 31) << u".M"_s << Calender::gc << u"Dec"_s;
        QTest::newRow("January") << local(2024, 1, 31) << u".M"_s << Calender::gc << u"Jan"_s;
        // The closing dot has no letter after it, so no token matches and it stays.
        QTest::newRow("free text kept") << afternoon << u"at .h o'clock."_s << Calender::gc << u"at 14 o'clock."_s;
    }

    void displayDate()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, pattern);
        QFETCH(Calender, calender);
        QFETCH(QString, expected);
        // The leading `::` is required: inside the class the plain name finds this slot, not the
        // free function.
        QCOMPARE(::displayDate(dateTime, pattern, calender), expected);
    }

    void languages_data()
    {
        QTest::addColumn<FormatLanguage>("language");
        QTest::addColumn<FormatLength>("length");
        QTest::addColumn<QString>("expected");

        QTest::newRow("en long") << FormatLanguage::en << FormatLength::long_ << u"Wednesday September D"_s;
        QTest::newRow("en short") << FormatLanguage::en << FormatLength::short_ << u"Wed Sep D"_s;
        QTest::newRow("am long") << FormatLanguage::am << FormatLength::long_ << u"ረቡዕ መስከረም ቀ"_s;
        QTest::newRow("am short") << FormatLanguage::am << FormatLength::short_ << u"ረቡ መስ ቀ"_s;
        QTest::newRow("ti long") << FormatLanguage::ti << FormatLength::long_ << u"ረቡዕ መስከረም ቀ"_s;
        QTest::newRow("om short") << FormatLanguage::om << FormatLength::short_ << u"Roo Fuu D"_s;
    }

    void languages()
    {
        QFETCH(FormatLanguage, language);
        QFETCH(FormatLength, length);
        QFETCH(QString, expected);
        // Six in the day shift is noon, as that shift starts at 06:00. The date is Wednesday,
        // 2024-09-11, so the rows expect the third weekday and the first month.
        const GeezDate newYearNoon(2017, 1, 1, 6, 0, 0, Shift::day);
        QCOMPARE(formatEthiopian(newYearNoon, u".D .M .sh"_s, language, length), expected);
    }

    void formatDefaultsToTigrignaLong()
    {
        // Four in the night shift is 22:00: (4 + 18) % 24.
        const GeezDate lastOfPagume(2017, 13, 5, 4, 0, 0, Shift::night);
        QCOMPARE(lastOfPagume.format(u".M .sh"_s), u"ጳጉሜ ም"_s);
        // Passing just the language leaves the length long, hence "Pagume" and not "Pag".
        QCOMPARE(lastOfPagume.format(u".M"_s, FormatLanguage::om), u"Pagume"_s);
    }

    void failures_data()
    {
        QTest::addColumn<std::function<QString()>>("work");
        QTest::addColumn<QString>("message");

        using Work = std::function<QString()>;
        // The date 31 is out of range as well, so this row also fixes that the pattern is checked
        // first. The GeezDate constructor accepts such values unchecked.
        QTest::newRow("empty Ethiopian pattern")
            << Work([] { return formatEthiopian(GeezDate(2017, 1, 31), {}); }) << u"pattern is empty!"_s;
        // The current time does not affect the result, because the empty pattern throws before the
        // fields are read.
        QTest::newRow("empty Gregorian pattern")
            << Work([] { return formatGregorian(QDateTime::currentDateTime(), {}); }) << u"pattern is empty!"_s;
        QTest::newRow("empty pattern through displayDate")
            << Work([] { return ::displayDate(QDateTime::currentDateTime(), {}, Calender::gc); })
            << u"pattern is empty!"_s;
        QTest::newRow("date 31") << Work([] { return formatEthiopian(GeezDate(2017, 1, 31), u".d"_s); })
                                 << u"incorrect date! needed 0 - 30, given 31"_s;
        QTest::newRow("date 0") << Work([] { return formatEthiopian(GeezDate(2017, 1, 0), u".d"_s); })
                                << u"incorrect date! needed 0 - 30, given 0"_s;
        QTest::newRow("month 14") << Work([] { return formatEthiopian(GeezDate(2017, 14, 1), u".d"_s); })
                                  << u"incorrect month! needed 1 - 13, given 14"_s;
        // Month and date are both out of range, and the expected message names the date.
        QTest::newRow("date checked before month")
            << Work([] { return formatEthiopian(GeezDate(2017, 0, 0), u".d"_s); })
            << u"incorrect date! needed 0 - 30, given 0"_s;
    }

    void failures()
    {
        QFETCH(std::function<QString()>, work);
        QFETCH(QString, message);
        QCOMPARE(failureOf(work), message);
    }

    void dayLabels_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<bool>("withYear");
        QTest::addColumn<QString>("expected");

        // Later than the clock's 10:00, yet still today, because the time is not compared.
        QTest::newRow("later today") << local(2024, 9, 11, 23, 59) << true << u"Today"_s;
        QTest::newRow("early today") << local(2024, 9, 11, 0, 1) << false << u"Today"_s;
        // September 10 is Pagume 5, 2016, so stepping back one day from Meskerem 1, 2017 must
        // change day, month and year together.
        QTest::newRow("yesterday, across the new year") << local(2024, 9, 10, 8) << true << u"Yesterday"_s;
        QTest::newRow("two days ago with year") << local(2024, 9, 9, 8) << true << u"Mon, Sep 09, 2024"_s;
        QTest::newRow("two days ago without year") << local(2024, 9, 9, 8) << false << u"Mon, Sep 09"_s;
        // Future days have no relative name and show the plain date.
        QTest::newRow("tomorrow") << local(2024, 9, 12) << false << u"Thu, Sep 12"_s;
    }

    void dayLabels()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(bool, withYear);
        QFETCH(QString, expected);
        QCOMPARE(dayLabel(dateTime, withYear, newYear), expected);
    }

    void monthAndYearLabels_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");

        // Today is Meskerem 1, 2017; 30.42 days back is in Nehase 2016, 365 days back in 2016.
        QTest::newRow("later in Meskerem 2017") << local(2024, 10, 10) << u"This Month"_s << u"This Year"_s;
        // Pagume 3, 2016 lies between the two months that have a relative name, so the month is
        // written out, while its year still counts as last year.
        QTest::newRow("Pagume 2016") << local(2024, 9, 8) << u"Sep 2024"_s << u"Last Year"_s;
        QTest::newRow("Nehase 2016") << local(2024, 8, 20) << u"Last Month"_s << u"Last Year"_s;
        // In the same Ethiopian year as today but in another month, so the year label is the
        // number and not "This Year".
        QTest::newRow("another month of 2017") << local(2025, 1, 15) << u"Jan 2025"_s << u"2025"_s;
        QTest::newRow("2014") << local(2022, 1, 1) << u"Jan 2022"_s << u"2022"_s;
    }

    void monthAndYearLabels()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QCOMPARE(monthLabel(dateTime, newYear), month);
        QCOMPARE(yearLabel(dateTime, newYear), year);
    }

    void nowComesFromTheClock()
    {
        QCOMPARE(::displayDate(newYear, u".Y-.m-.d"_s, Calender::gc), u"2024-09-11"_s);
        // With no calendar given the default is Ethiopian, so the same moment reads as Meskerem 1,
        // 2017.
        QCOMPARE(::displayDate(newYear, u".Y-.m-.d"_s), u"2017-01-01"_s);
        // Without a clock, the computer's.
        QCOMPARE(dayLabel(QDateTime::currentDateTime(), true), u"Today"_s);
    }
};

// Supplies a main function with a QCoreApplication, so the tests run without a display. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDateFormat)
#include "tst_dateformat.moc"
