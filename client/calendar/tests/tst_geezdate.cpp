// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/calendarerror.h"
#include "client/calendar/geezdate.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks GeezDate's conversion between Gregorian date-times and the Ethiopian calendar, along with
// its arithmetic, comparison, hashing and text. Qt Test runs the private slots of TestGeezDate;
// one whose name ends in _data fills the table that its namesake then reads row by row through
// QFETCH. Many checks convert a date and bring it back, which alone would miss two errors that
// cancel out, so rows with fixed expected values stand beside them. Expected errors go through
// failureOf, which turns a CalendarError into text that can be compared.
QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const CalendarError &error) {
        return error.message();
    }
    // Work that throws nothing gives an empty text, which differs from each message expected
    // below, so a missing error fails the test.
    return {};
}

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

} // namespace

class TestGeezDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedValues_data()
    {
        QTest::addColumn<QDate>("gregorian");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("date");

        QTest::newRow("new year 2017") << QDate(2024, 9, 11) << 2017 << 1 << 1;
        // Ethiopian 2015 leaves remainder 3 when divided by 4, so its Pagume has 6 days and the
        // new year falls on 12 September instead of 11.
        QTest::newRow("new year 2016, after a leap Pagume") << QDate(2023, 9, 12) << 2016 << 1 << 1;
        QTest::newRow("Gregorian new year 2024") << QDate(2024, 1, 1) << 2016 << 4 << 22;
        QTest::newRow("last day of Pagume 2017") << QDate(2025, 9, 10) << 2017 << 13 << 5;
        QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << 1992 << 4 << 22;
        QTest::newRow("Gregorian leap day") << QDate(2024, 2, 29) << 2016 << 6 << 21;
    }

    void workedValues()
    {
        QFETCH(QDate, gregorian);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, date);

        const GeezDate value = GeezDate::fromGregorian(QDateTime(gregorian, QTime(9, 0)));
        QCOMPARE(value.year(), year);
        QCOMPARE(value.month(), month);
        QCOMPARE(value.date(), date);
        // The reverse conversion is checked from the expected fields, not from value. Hour 3 of
        // the day shift is 09:00, because the day shift starts at 06:00.
        QCOMPARE(GeezDate(year, month, date, 3, 0, 0, Shift::day).toGregorian(), QDateTime(gregorian, QTime(9, 0)));
    }

    // Every day of two centuries: back to itself, one Ethiopian day after the
    // previous, Pagume of 6 days exactly before a year divisible by 4.
    void everyDayFrom1900To2100()
    {
        const QDate first(1900, 1, 1);
        const QDate last(2100, 12, 31);
        // Starts one day before the loop, so that 1 January 1900 also has a predecessor to be
        // compared with.
        GeezDate previous = GeezDate::fromGregorian(local(1899, 12, 31, 12));
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            const GeezDate value = GeezDate::fromGregorian(QDateTime(day, QTime(12, 0)));
            const QDate back = value.toGregorian().date();
            // A plain test with QFAIL lets the message name the day that broke, which matters in a
            // loop of more than 70,000 days.
            if (back != day)
                QFAIL(qPrintable(u"%1 came back as %2"_s.arg(day.toString(Qt::ISODate), back.toString(Qt::ISODate))));
            QCOMPARE(value.weekday(), day.dayOfWeek());

            // Exactly three steps are legal from one day to the next: the following date in the
            // same month, day 1 after a 30-day month, or Meskerem 1 after the last day of Pagume.
            const bool nextDate = value.year() == previous.year() && value.month() == previous.month() &&
                                  value.date() == previous.date() + 1;
            const bool nextMonth = value.year() == previous.year() && value.month() == previous.month() + 1 &&
                                   value.date() == 1 && previous.month() <= 12 && previous.date() == 30;
            // For example, 2015 % 4 is 3 and gives 6 days, while 2016 % 4 is 0 and gives 5.
            const int pagumeDays = previous.year() % 4 == 3 ? 6 : 5;
            const bool nextYear = value.year() == previous.year() + 1 && value.month() == 1 && value.date() == 1 &&
                                  previous.month() == 13 && previous.date() == pagumeDays;
            if (!(nextDate || nextMonth || nextYear))
                QFAIL(qPrintable(
                    u"%1 is %2, after %3"_s.arg(day.toString(Qt::ISODate), value.toString(), previous.toString())));
            // The length comes from the previous day's year. That is also the year of value
            // whenever value lies in month 13, since the year changes only on the step to month 1.
            QVERIFY(value.date() <= (value.month() == 13 ? pagumeDays : 30));
            previous = value;
        }
    }

    void lastDaysOfFourHundredYearCycles_data()
    {
        // Years divisible by 400 are leap years, so 31 December is day 366 and closes a cycle of
        // 146,097 days. Division by cycle length is easily off by one there; 2401-01-01 covers the
        // first day of the next cycle.
        QTest::addColumn<QDate>("day");
        QTest::newRow("1600-12-31") << QDate(1600, 12, 31);
        QTest::newRow("2000-12-31") << QDate(2000, 12, 31);
        QTest::newRow("2400-12-31") << QDate(2400, 12, 31);
        QTest::newRow("2401-01-01") << QDate(2401, 1, 1);
    }

    void lastDaysOfFourHundredYearCycles()
    {
        QFETCH(QDate, day);
        QCOMPARE(GeezDate::fromGregorian(QDateTime(day, QTime(12, 0))).toGregorian().date(), day);
    }

    void hourTable_data()
    {
        QTest::addColumn<int>("hour24");
        QTest::addColumn<int>("hour");
        QTest::addColumn<Shift>("shift");

        // The hour is the 24-hour value less 6, taken modulo 12, with 0 written as 12: 17 gives
        // 11, 18 gives 12 and 0 gives 6. The day shift covers 06:00 to 17:59.
        QTest::newRow("06:00") << 6 << 12 << Shift::day;
        QTest::newRow("07:00") << 7 << 1 << Shift::day;
        QTest::newRow("12:00") << 12 << 6 << Shift::day;
        QTest::newRow("17:00") << 17 << 11 << Shift::day;
        QTest::newRow("18:00") << 18 << 12 << Shift::night;
        QTest::newRow("19:00") << 19 << 1 << Shift::night;
        QTest::newRow("23:00") << 23 << 5 << Shift::night;
        QTest::newRow("00:00") << 0 << 6 << Shift::night;
        QTest::newRow("05:00") << 5 << 11 << Shift::night;
    }

    void hourTable()
    {
        QFETCH(int, hour24);
        QFETCH(int, hour);
        QFETCH(Shift, shift);

        const QDateTime time = local(2024, 9, 11, hour24, 41, 7);
        const GeezDate value = GeezDate::fromGregorian(time);
        QCOMPARE(value.hour(), hour);
        QCOMPARE(value.shift(), shift);
        QCOMPARE(value.minute(), 41);
        QCOMPARE(value.second(), 7);
        // For 00:41 and 05:41 this also proves that the night hours after midnight belong to the
        // start of the same date, not to the following morning.
        QCOMPARE(value.toGregorian(), time);
    }

    void dateZeroAndMonthZeroRollBack()
    {
        QCOMPARE(GeezDate(2017, 1, 0).toGregorian().date(), QDate(2024, 9, 10));
        // Month 0 counts as a 30-day month before Meskerem, not as the short Pagume, so its first
        // day is 12 August 2024.
        QCOMPARE(GeezDate(2017, 0, 1).toGregorian().date(), QDate(2024, 9, 11).addDays(-30));
        // Pagume 6 of a year with a 5-day Pagume is the next Meskerem 1.
        QCOMPARE(GeezDate(2017, 13, 6).toGregorian().date(), QDate(2025, 9, 11));
    }

    void invalidDates_data()
    {
        QTest::addColumn<std::function<void()>>("work");
        QTest::addColumn<QString>("message");

        const QString ethiopian = u"Invalid Ethiopian Date"_s;
        const QString gregorian = u"Invalid Gregorian Date"_s;
        // The explicit std::function is needed because the row's operator takes the type of its
        // argument, and a bare lambda would not match the column's type.
        QTest::newRow("date 31") << std::function<void()>([] { GeezDate(2017, 1, 31).toGregorian(); }) << ethiopian;
        QTest::newRow("month 14") << std::function<void()>([] { GeezDate(2017, 14, 1).toGregorian(); }) << ethiopian;
        QTest::newRow("negative date") << std::function<void()>([] { GeezDate(2017, 1, -1).toGregorian(); })
                                       << ethiopian;
        QTest::newRow("stepping an invalid value")
            << std::function<void()>([] { GeezDate(2017, 14, 1) + 1; }) << ethiopian;
        QTest::newRow("Gregorian month 13")
            << std::function<void()>([] { GeezDate::fromGregorian(2024, 13, 1); }) << gregorian;
        QTest::newRow("Gregorian day 32")
            << std::function<void()>([] { GeezDate::fromGregorian(2024, 1, 32); }) << gregorian;
        QTest::newRow("invalid date-time")
            << std::function<void()>([] { GeezDate::fromGregorian(QDateTime()); }) << gregorian;
    }

    void invalidDates()
    {
        QFETCH(std::function<void()>, work);
        QFETCH(QString, message);
        QCOMPARE(failureOf(work), message);
    }

    void steppingBySeconds()
    {
        const GeezDate lastOfPagume(2017, 13, 5, 3, 15, 0, Shift::day);
        const GeezDate next = lastOfPagume + 86'400;
        // GeezDate equality looks at the date only, so the time of day, which must survive the
        // step, is checked separately below.
        QCOMPARE(next, GeezDate(2018, 1, 1));
        QCOMPARE(next.hour(), 3);
        QCOMPARE(next.minute(), 15);
        QCOMPARE(next - 86'400, lastOfPagume);
        QCOMPARE(GeezDate(2016, 13, 5) + 86'400, GeezDate(2017, 1, 1));
        QCOMPARE(GeezDate(2017, 1, 1) - 86'400, GeezDate(2016, 13, 5));
        // This is 365 days of 86,400 seconds. Ethiopian 2016 has 12 * 30 + 5 = 365 days, so the
        // step lands on its first day and not in 2015.
        QCOMPARE((GeezDate(2017, 1, 1) - 31'536'000).year(), 2016);
    }

    void equalityIsByDateAlone()
    {
        const GeezDate morning(2017, 1, 1, 1, 0, 0, Shift::day);
        const GeezDate evening(2017, 1, 1, 5, 59, 0, Shift::night);
        QCOMPARE(morning, evening);
        // QHash requires equal values to have equal hashes, so the hash must ignore the time just
        // as equality does.
        QCOMPARE(qHash(morning), qHash(evening));
        QVERIFY(!(evening > morning));
        QVERIFY(!(morning > evening));
        QVERIFY(GeezDate(2017, 1, 1) != GeezDate(2017, 1, 2));
    }

    void laterThanNeedsAWholeDay()
    {
        // Hour 12 of the day shift is 06:00, so 86,399 seconds later it is 05:59:59 on the next
        // date. The two values then differ in date, yet the later one must not count as greater
        // until the full day has passed.
        const GeezDate start(2017, 1, 1, 12, 0, 0, Shift::day);
        QVERIFY(start + 86'400 > start);
        QVERIFY(!(start + 86'399 > start));
        QVERIFY(!(start > start + 86'400));
        QVERIFY(start + 10 * 86'400 > start);
    }

    void textForms()
    {
        QCOMPARE(GeezDate::fromGregorian(local(2024, 9, 11, 6)).toString(),
                 u"GeezDate ({ year: 2017, month: 1, date: 1, hour: 12, minute: 0, second: 0, shift: Shift.day })"_s);
        QCOMPARE(textForm(Shift::night), u"Shift.night"_s);
        QCOMPARE(textForm(FormatLanguage::om), u"FormatLanguage.om"_s);
        // The enumerator carries an underscore because short is a C++ keyword; the text form must
        // drop it.
        QCOMPARE(textForm(FormatLength::short_), u"FormatLength.short"_s);
        QCOMPARE(textForm(Calender::gc), u"Calender.gc"_s);
    }
};

// Supplies a main without a GUI application. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestGeezDate)
#include "tst_geezdate.moc"
