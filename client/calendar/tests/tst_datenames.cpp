// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/clock.h"
#include "client/calendar/currentdateoptions.h"
#include "client/calendar/dateformat.h"
#include "client/calendar/geezdate.h"

#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Checks the texts that the display functions write for fixed dates, first with options passed in,
// then with the process's current options, and last with a translator installed. Qt Test runs the
// slots in the order they are declared and calls a "_data" slot before the test it feeds. That
// order matters for the current options: the test of their defaults has to run before the one that
// changes them, which sets them back at its end. Labels relative to today are measured against a
// fixed clock, so they don't depend on the day of the run.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// Builds a local date-time from its fields. The Ethiopian conversion reads those same fields back,
// so the expected texts are not tied to one time zone.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

// Meskerem 1, 2017, in the morning.
const FixedClock newYear(local(2024, 9, 11, 10));

// Of these three, only this one makes latinMonthNames() and marksGregorian() true, as both need
// English together with the Latin choice.
const DateOptions latin{FormatLanguage::en, EthiopianMonthNames::latin};
const DateOptions amharic{FormatLanguage::am, EthiopianMonthNames::gregorianStyle};
// The Latin choice under another language, which must write the same as plain Amharic.
const DateOptions amharicWithLatin{FormatLanguage::am, EthiopianMonthNames::latin};

using Label = std::function<QString(const DateOptions &)>;

// Stands for a catalogue: every text of the calendar's contexts comes back bracketed, so a test
// sees which words went through the translation and which were written from the tables.
class BracketingTranslator final : public QTranslator
{
public:
    // A null text means "not found": Qt then asks the next translator and in the end falls back to
    // the source text, so other contexts stay unbracketed.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // The copy makes the comparisons below go by content; comparing the bare pointers would
        // not.
        const QByteArray name(context);
        if (name != "DateLabel" && name != "GregorianMonth" && name != "DateDisplay")
            return {};
        return u'[' + QString::fromUtf8(source) + u']';
    }
    // A QTranslator with no catalogue loaded reports itself empty, and installTranslator returns
    // false for an empty one, which would fail the QVERIFY on the installation.
    bool isEmpty() const override { return false; }
};

} // namespace

// Lets a test table hold DateOptions in a column. The macro has to stand at global scope, outside
// the unnamed namespace above.
Q_DECLARE_METATYPE(DateOptions)

class TestDateNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void latinMonthNames_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<QString>("shortName");

        // The names are spelled out again here rather than read from the tables, so a slip in a
        // table shows up as a failure.
        const QStringList longNames{u"Meskerem"_s, u"Tikimt"_s,  u"Hidar"_s,   u"Tahsas"_s, u"Tir"_s,
                                    u"Yekatit"_s,  u"Megabit"_s, u"Miyazya"_s, u"Ginbot"_s, u"Sene"_s,
                                    u"Hamle"_s,    u"Nehase"_s,  u"Pagume"_s};
        const QStringList shortNames{u"Mes"_s, u"Tik"_s, u"Hid"_s, u"Tah"_s, u"Tir"_s, u"Yek"_s, u"Meg"_s,
                                     u"Miy"_s, u"Gin"_s, u"Sen"_s, u"Ham"_s, u"Neh"_s, u"Pag"_s};
        for (int month = 1; month <= 13; ++month)
            QTest::addRow("%d", month) << month << longNames.at(month - 1) << shortNames.at(month - 1);
    }

    void latinMonthNames()
    {
        QFETCH(int, month);
        QFETCH(QString, longName);
        QFETCH(QString, shortName);
        QCOMPARE(ethiopianMonthName(month, FormatLength::long_, latin), longName);
        QCOMPARE(ethiopianMonthName(month, FormatLength::short_, latin), shortName);
        // The screens' dates take the short names; the 5th stands in every month, Pagume's too.
        const QDateTime fifth = GeezDate(2017, month, 5, 6, 0, 0, Shift::day).toGregorian();
        // The date goes to Gregorian and back on its way to the text, so each row also checks the
        // round trip through the Julian day for its month.
        QCOMPARE(::displayDate(fifth, u".M .d, .Y"_s, Calender::ec, latin), shortName + u" 05, 2017"_s);
    }

    void latinDates_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");

        QTest::newRow("the date taken for a Gregorian one")
            << local(2026, 12, 18, 9) << u".M .d, .Y"_s << u"Tah 09, 2019"_s;
        // The last day of the 1461-day cycle, where the remainder is 1460 and the day of the year
        // 365: month 365 / 30 + 1 = 13, day 365 % 30 + 1 = 6.
        QTest::newRow("Pagume 6 of a leap year")
            << local(2023, 9, 11, 9) << u".D, .M .d, .Y"_s << u"Mon, Pag 06, 2015"_s;
        // 20:05 is 8 on a 12-hour clock, and 8 - 6 gives hour 2; being past 17 it falls in the
        // night shift, hence "N".
        QTest::newRow("weekday and time stay English")
            << local(2024, 9, 11, 20, 5) << u".D .M .d .h:.mn .sh"_s << u"Wed Mes 01 02:05 N"_s;
        // 14:30 is 2 on a 12-hour clock, and 2 + 6 gives hour 8 of the day shift.
        QTest::newRow("numbers only are the same")
            << local(2024, 9, 11, 14, 30) << u".d-.m-.Y .h:.mn"_s << u"01-01-2017 08:30"_s;
    }

    void latinDates()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(::displayDate(dateTime, pattern, Calender::ec, latin), expected);
    }

    void amharicNames_data()
    {
        QTest::addColumn<DateOptions>("options");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<Calender>("calender");
        QTest::addColumn<QString>("expected");

        const QDateTime afternoon = local(2024, 9, 11, 14, 30);
        QTest::newRow("staff list") << amharic << afternoon << u".M .d, .Y"_s << Calender::ec << u"መስ 01, 2017"_s;
        QTest::newRow("ledger day") << amharic << local(2026, 12, 18, 9) << u".D, .M .d, .Y"_s << Calender::ec
                                    << u"ዓር, ታህ 09, 2019"_s;
        // The last day of a short year: Pagume 2017 has five days, and the next day is Meskerem 1,
        // 2018.
        QTest::newRow("Pagume") << amharic << local(2025, 9, 10) << u".M .d"_s << Calender::ec << u"ጳጉ 05"_s;
        QTest::newRow("shift label") << amharic << local(2024, 9, 11, 20, 5) << u".h:.mn .sh"_s << Calender::ec
                                     << u"02:05 ማ"_s;
        QTest::newRow("Latin setting has no say in Amharic")
            << amharicWithLatin << local(2026, 12, 18, 9) << u".M .d, .Y"_s << Calender::ec << u"ታህ 09, 2019"_s;
        // Without a catalogue the Gregorian months keep their English names; the weekdays
        // come from the calendar's own tables.
        QTest::newRow("Gregorian weekday") << amharic << afternoon << u".D, .M .d"_s << Calender::gc << u"ረቡ, Sep 11"_s;
        // The mark needs English as well as the Latin choice, so the language alone switches it
        // off here.
        QTest::newRow("no mark in Amharic")
            << amharicWithLatin << afternoon << u".M .Y"_s << Calender::gc << u"Sep 2024"_s;
    }

    void amharicNames()
    {
        QFETCH(DateOptions, options);
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, pattern);
        QFETCH(Calender, calender);
        QFETCH(QString, expected);
        QCOMPARE(::displayDate(dateTime, pattern, calender, options), expected);
    }

    void amharicMonthAndWeekdayNames()
    {
        QCOMPARE(ethiopianMonthName(4, FormatLength::long_, amharic), u"ታህሳስ"_s);
        QCOMPARE(ethiopianMonthName(13, FormatLength::long_, amharicWithLatin), u"ጳጉሜ"_s);
        QCOMPARE(weekdayName(7, FormatLength::long_, amharic), u"እሁድ"_s);
        // One past Pagume, and on the next line one before Monday: both ends of the range give an
        // empty text instead of an entry.
        QCOMPARE(ethiopianMonthName(14, FormatLength::long_, latin), QString());
        QCOMPARE(weekdayName(0, FormatLength::short_, amharic), QString());
    }

    void gregorianMarks_data()
    {
        // Each row holds a function instead of a finished text, so that the test can run the same
        // call under two sets of options.
        QTest::addColumn<Label>("label");
        QTest::addColumn<QString>("withLatinNames");
        QTest::addColumn<QString>("asToday");

        // Today is Meskerem 1, 2017 (2024-09-11).
        const QDateTime twoDaysAgo = local(2024, 9, 9, 8);
        const QDateTime afternoon = local(2024, 9, 11, 14, 30);
        const auto shown = [](const QDateTime &when, const QString &pattern, Calender calender) {
            // Captured by copy, because the label is called after this data slot has returned and
            // its locals are gone.
            return Label([=](const DateOptions &options) { return ::displayDate(when, pattern, calender, options); });
        };
        QTest::newRow("sales day tab") << Label([=](const DateOptions &options) {
            return dayLabel(twoDaysAgo, false, newYear, options);
        }) << u"Mon, Sep 09 GC"_s << u"Mon, Sep 09"_s;
        QTest::newRow("expense day tab") << Label([=](const DateOptions &options) {
            return dayLabel(twoDaysAgo, true, newYear, options);
        }) << u"Mon, Sep 09, 2024 GC"_s << u"Mon, Sep 09, 2024"_s;
        QTest::newRow("today is a word") << Label([](const DateOptions &options) {
            return dayLabel(local(2024, 9, 11), false, newYear, options);
        }) << u"Today"_s << u"Today"_s;
        // The day before Meskerem 1, 2017 is Pagume 5, 2016, so "Yesterday" has to work across a
        // change of both month and year.
        QTest::newRow("yesterday is a word")
            << Label([](const DateOptions &options) { return dayLabel(local(2024, 9, 10), true, newYear, options); })
            << u"Yesterday"_s << u"Yesterday"_s;
        // January 15 falls in Tir 2017, neither today's month nor the one before it, so the label
        // falls back to the Gregorian text and can carry the mark.
        QTest::newRow("expense month tab")
            << Label([](const DateOptions &options) { return monthLabel(local(2025, 1, 15), newYear, options); })
            << u"Jan 2025 GC"_s << u"Jan 2025"_s;
        // October 10 is Meskerem 30, the last day that still counts as this month although the
        // Gregorian month differs from today's.
        QTest::newRow("this month") << Label([](const DateOptions &options) {
            return monthLabel(local(2024, 10, 10), newYear, options);
        }) << u"This Month"_s << u"This Month"_s;
        // January 2022 lies in Ethiopian 2014, while last year is 2016, so the plain Gregorian
        // year is written.
        QTest::newRow("expense year tab")
            << Label([](const DateOptions &options) { return yearLabel(local(2022, 1, 1), newYear, options); })
            << u"2022 GC"_s << u"2022"_s;
        QTest::newRow("movement card") << shown(afternoon, u".d-.m-.Y .h:.mn"_s, Calender::gc)
                                       << u"11-09-2024 14:30 GC"_s << u"11-09-2024 14:30"_s;
        QTest::newRow("week range") << shown(afternoon, u".M .d, .Y"_s, Calender::gc) << u"Sep 11, 2024 GC"_s
                                    << u"Sep 11, 2024"_s;
        QTest::newRow("chart month") << shown(afternoon, u".M"_s, Calender::gc) << u"Sep GC"_s << u"Sep"_s;
        QTest::newRow("a time is no date") << shown(afternoon, u".h:.mn"_s, Calender::gc) << u"14:30"_s << u"14:30"_s;
        // The same day under both namings: Meskerem is "Mes" with Latin names and "Sep" by
        // default, and an Ethiopian date gets no mark either way.
        QTest::newRow("Ethiopian dates are unmarked")
            << shown(afternoon, u".M .Y"_s, Calender::ec) << u"Mes 2017"_s << u"Sep 2017"_s;
    }

    void gregorianMarks()
    {
        QFETCH(Label, label);
        QFETCH(QString, withLatinNames);
        QFETCH(QString, asToday);
        QCOMPARE(label(latin), withLatinNames);
        QCOMPARE(label(DateOptions{}), asToday);
    }

    void theCurrentOptionsAreTheDefault()
    {
        // Nothing set: every function writes what it wrote before there were options.
        QCOMPARE(CurrentDateOptions::value(), DateOptions{});
        const QDateTime when = local(2026, 12, 18, 9, 15);
        for (const QString &pattern : {u".D, .M .d, .Y"_s, u".M .d, .y"_s, u".h:.mn .sh"_s, u".M"_s}) {
            QCOMPARE(::displayDate(when, pattern), ::displayDate(when, pattern, Calender::ec, {}));
            // The default options ask for no mark, so the display text must equal the bare
            // formatter's.
            QCOMPARE(::displayDate(when, pattern, Calender::gc), formatGregorian(when, pattern));
            QCOMPARE(::displayDate(when, pattern),
                     formatEthiopian(GeezDate::fromGregorian(when), pattern, FormatLanguage::en, FormatLength::short_));
        }
        // This is December 18 in the Gregorian calendar; by default Tahsas is written "Dec", with
        // the Ethiopian day and year beside it.
        QCOMPARE(::displayDate(when, u".M .d, .Y"_s), u"Dec 09, 2019"_s);
        QCOMPARE(ethiopianMonthName(4, FormatLength::long_), u"December"_s);
    }

    void theCurrentOptionsReachEveryCall()
    {
        QSignalSpy changed(&CurrentDateOptions::instance(), &CurrentDateOptions::changed);
        const QDateTime when = local(2026, 12, 18, 9);
        CurrentDateOptions::setMonthNames(EthiopianMonthNames::latin);
        QCOMPARE(changed.size(), 1);
        // Setting the value already in force must not emit the signal again, so the count stays at
        // 1.
        CurrentDateOptions::setMonthNames(EthiopianMonthNames::latin);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(::displayDate(when, u".M .d, .Y"_s), u"Tah 09, 2019"_s);
        QCOMPARE(dayLabel(local(2024, 9, 9), false, newYear), u"Mon, Sep 09 GC"_s);

        CurrentDateOptions::setLanguage(FormatLanguage::am);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(::displayDate(when, u".M .d, .Y"_s), u"ታህ 09, 2019"_s);
        // With the language now Amharic the "GC" mark is gone. The month stays "Jan" because no
        // catalogue is installed.
        QCOMPARE(monthLabel(local(2025, 1, 15), newYear), u"Jan 2025"_s);

        // Puts every option back in one call, which counts as a single change, and leaves the
        // defaults in place for whatever runs next.
        CurrentDateOptions::set({});
        QCOMPARE(changed.size(), 3);
        QCOMPARE(::displayDate(when, u".M .d, .Y"_s), u"Dec 09, 2019"_s);
    }

    void wordsAreTranslatedWhenRead()
    {
        BracketingTranslator catalogue;
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        QCOMPARE(dayLabel(local(2024, 9, 11), false, newYear, amharic), u"[Today]"_s);
        QCOMPARE(dayLabel(local(2024, 9, 10), false, newYear, amharic), u"[Yesterday]"_s);
        QCOMPARE(monthLabel(local(2024, 10, 10), newYear, amharic), u"[This Month]"_s);
        // From Meskerem 1 at 10:00, 2,628,288 seconds (30 days, 10:04:48) lead back to August 11,
        // in Nehase. Last month is therefore Nehase, with the five days of Pagume stepped over,
        // and August 20 is Nehase 14.
        QCOMPARE(monthLabel(local(2024, 8, 20), newYear, amharic), u"[Last Month]"_s);
        QCOMPARE(yearLabel(local(2024, 10, 10), newYear, amharic), u"[This Year]"_s);
        // 31,536,000 seconds are 365 days, which lead back to September 12, 2023. That is Meskerem
        // 1, 2016, the same Ethiopian year as August 20, 2024.
        QCOMPARE(yearLabel(local(2024, 8, 20), newYear, amharic), u"[Last Year]"_s);
        // The weekday comes from the Amharic table and has no brackets; only the Gregorian month
        // name went through the translator.
        QCOMPARE(dayLabel(local(2024, 9, 9), false, newYear, amharic), u"ሰኞ, [Sep] 09"_s);
        // English never asks the catalogue for month names; the mark goes through it.
        QCOMPARE(dayLabel(local(2024, 9, 9), false, newYear, latin), u"[%1 GC]"_s.arg(u"Mon, Sep 09"_s));
        // The translator is a local object, so it is taken out before it goes out of scope. The
        // same call as at the start then gives the bare word, which shows that no translation was
        // kept.
        QCoreApplication::removeTranslator(&catalogue);
        QCOMPARE(dayLabel(local(2024, 9, 11), false, newYear, amharic), u"Today"_s);
    }
};

// Creates a QCoreApplication without any GUI, which is enough here: installing a translator needs
// an application object, but no window is opened.
QTEST_GUILESS_MAIN(TestDateNames)
#include "tst_datenames.moc"
