// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/csvwriter.h"
#include "server/domain/barcode.h"
#include "server/domain/ethiopiandate.h"
#include "server/domain/refusal.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;

/// The pure rules behind the counter: which barcodes are taken and how they
/// compare, the CSV of the exports, and the Ethiopian dates they carry.
class TestCounterRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with barcodeRules() by its name and runs that test once for each row. The
    // values of a row must follow the order and types of the columns, since QFETCH looks them up
    // by name and type.
    void barcodeRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");    // the code kept, or empty when refused
        QTest::addColumn<QString>("refusal"); // how the refusal starts

        // Only the start of each message is compared, so the rest of the wording may change. The
        // start still shows which rule refused the code, not merely that one did.
        const QString length = u"A barcode must be 4 to 32"_s;
        const QString ascii = u"A barcode may hold only printable ASCII"_s;
        const QString check = u"The barcode '"_s;
        QTest::newRow("EAN-13") << u"4006381333931"_s << u"4006381333931"_s << QString();
        QTest::newRow("EAN-13 in-store range") << u"2000000000015"_s << u"2000000000015"_s << QString();
        // Weighted 1 and 3 in turn, the first twelve digits give 2 + 3 * 6 = 20, already a
        // multiple of ten. The check digit is then 0, where a plain 10 - 20 % 10 would give 10.
        QTest::newRow("EAN-13 check digit 0") << u"2000000000060"_s << u"2000000000060"_s << QString();
        QTest::newRow("EAN-13 wrong check digit") << u"4006381333932"_s << QString() << check;
        // Swapping the neighbours 9 and 3 moves the weighted sum from 89 to 101, so the check
        // digit would have to be 9 and the final 1 is refused.
        QTest::newRow("EAN-13 two digits swapped") << u"4006381333391"_s << QString() << check;
        QTest::newRow("EAN-8") << u"96385074"_s << u"96385074"_s << QString();
        QTest::newRow("EAN-8 wrong check digit") << u"96385075"_s << QString() << check;
        QTest::newRow("UPC-A") << u"036000291452"_s << u"036000291452"_s << QString();
        QTest::newRow("UPC-A wrong check digit") << u"036000291453"_s << QString() << check;
        QTest::newRow("trimmed") << u"  96385074 "_s << u"96385074"_s << QString();
        QTest::newRow("digits of another length are a label") << u"1234567"_s << u"1234567"_s << QString();
        // Only 8, 12 and 13 digits are held to a check digit in these rows. As a 14-digit trade
        // number this one would have to end in 1, so its being kept shows that no check is made.
        QTest::newRow("14 digits are a label") << u"12345678901234"_s << u"12345678901234"_s << QString();
        QTest::newRow("Code 39 with spaces and signs") << u"AB-12 $/+%"_s << u"AB-12 $/+%"_s << QString();
        QTest::newRow("shortest") << u"A1b2"_s << u"A1b2"_s << QString();
        QTest::newRow("longest") << QString(32, u'x') << QString(32, u'x') << QString();
        QTest::newRow("too short") << u"123"_s << QString() << length;
        // Five characters as typed but two once trimmed: the length is measured after trimming.
        QTest::newRow("too short once trimmed") << u" ab  "_s << QString() << length;
        QTest::newRow("too long") << QString(33, u'x') << QString() << length;
        QTest::newRow("empty") << QString() << QString() << length;
        // The tab stands inside the code because one at either end would be trimmed away. The rows
        // from here on have an allowed length, so it is the character rule that refuses them.
        QTest::newRow("tab") << u"AB\tCD"_s << QString() << ascii;
        QTest::newRow("line break") << u"AB\nCD"_s << QString() << ascii;
        QTest::newRow("DEL") << u"ABC\x7f"_s << QString() << ascii;
        QTest::newRow("Amharic") << u"ሻይ-0001"_s << QString() << ascii;
        QTest::newRow("accented") << u"CAFÉ01"_s << QString() << ascii;
    }

    void barcodeRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, refusal);
        // Both outcomes are checked against the row: a code returned where a refusal was expected
        // fails, and so does a refusal where a code was expected. An exception of another type is
        // not caught here and fails the test as well.
        try {
            const QString code = Barcode::checked(text);
            QVERIFY2(refusal.isEmpty(), qPrintable(u"accepted "_s + code));
            QCOMPARE(code, kept);
        } catch (const ApiError &error) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(error.output()));
            QCOMPARE(error.status(), 400);
            QVERIFY2(error.output().startsWith(refusal), qPrintable(error.output()));
        }
    }

    void barcodeSameness_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("UPC-A and its EAN-13 form") << u"036000291452"_s << u"0036000291452"_s << true;
        QTest::newRow("case of a label") << u"ab-12"_s << u"AB-12"_s << true;
        // Only a leading 0 may be dropped when 13 digits are compared with 12. Dropping the 4 here
        // would make two different codes equal.
        QTest::newRow("EAN-13 not starting with 0") << u"4006381333931"_s << u"006381333931"_s << false;
        QTest::newRow("EAN-8 is not padded") << u"96385074"_s << u"0000096385074"_s << false;
    }

    void barcodeSameness()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Only the equality of the two keys is tested, so the form of a key may change without
        // touching the rows.
        QCOMPARE(Barcode::key(a) == Barcode::key(b), same);
    }

    void codesKeptOneALine()
    {
        const QStringList codes{u"2000000000015"_s, u"AB 12"_s};
        QCOMPARE(Barcode::split(Barcode::joined(codes)), codes);
        // No text must give no codes. A plain QString::split() would give a list holding one empty
        // string.
        QCOMPARE(Barcode::split(QString()), QStringList());
    }

    void csvFields_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << u"Sugar 1kg"_s << QByteArray("Sugar 1kg");
        // A null and an empty QByteArray compare equal, so this asks for no bytes at all, not even
        // a pair of quotes.
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("comma") << u"Tea, green"_s << QByteArray("\"Tea, green\"");
        QTest::newRow("quotes doubled") << u"12\" pipe"_s << QByteArray("\"12\"\" pipe\"");
        QTest::newRow("only a quote") << u"\""_s << QByteArray("\"\"\"\"");
        QTest::newRow("line feed") << u"one\ntwo"_s << QByteArray("\"one\ntwo\"");
        QTest::newRow("carriage return") << u"one\r\ntwo"_s << QByteArray("\"one\r\ntwo\"");
        QTest::newRow("Amharic as UTF-8") << u"ሻይ ቅጠል"_s << u"ሻይ ቅጠል"_s.toUtf8();
        QTest::newRow("Amharic with a comma") << u"ቡና, 1kg"_s << (u"\"ቡና, 1kg\""_s).toUtf8();
        QTest::newRow("spaces kept") << u"  padded "_s << QByteArray("  padded ");
        // The apostrophe goes in before the quoting, so it ends up inside the outer quotes, and
        // the quotes of the formula are doubled as in any other text.
        QTest::newRow("formula made text")
            << u"=HYPERLINK(\"http://x\")"_s << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
        QTest::newRow("plus made text") << u"+251911223344"_s << QByteArray("'+251911223344");
        QTest::newRow("minus made text") << u"-2+3"_s << QByteArray("'-2+3");
        QTest::newRow("at made text") << u"@SUM(A1)"_s << QByteArray("'@SUM(A1)");
        QTest::newRow("tab made text") << u"\tx"_s << QByteArray("'\tx");
        QTest::newRow("an inner sign stays") << u"Tea = 5"_s << QByteArray("Tea = 5");
    }

    void csvFields()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        QCOMPARE(CsvWriter::field(value), written);
    }

    void csvFileHasMarkRecordsAndPlainNumbers()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The buffer is declared outside this block and so outlives the writer, and it is read
            // only once the writer is destroyed, when nothing more can come from it.
            CsvWriter csv(&buffer);
            csv.text(u"Item");
            csv.text(u"Total");
            csv.endRecord();
            csv.text(u"ጤፍ, ነጭ");
            csv.number(1234.5);
            csv.number(10);
            csv.number(0.0001);
            // A negative number gets no apostrophe, unlike text that starts with a minus.
            csv.number(-2.25);
            // Too small for the decimals kept, this must come out as 0 and not as -0. The next
            // value must be written without an exponent.
            csv.number(-0.00001);
            csv.number(1e12);
            // This is 2^53 - 1, the end of the range in which a double holds each integer exactly.
            csv.integer(9007199254740991);
            csv.empty();
            csv.endRecord();
        }
        QCOMPARE(buffer.data(), QByteArray("\xEF\xBB\xBFItem,Total\r\n") + (u"\"ጤፍ, ነጭ\""_s).toUtf8() +
                                    QByteArray(",1234.5,10,0.0001,-2.25,0,1000000000000,9007199254740991,\r\n"));
    }

    void csvRowsOfManyBlocks()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            CsvWriter csv(&buffer);
            // The records come to nearly 2 MB, and each holds a line feed of its own, so a cut can
            // fall inside a quoted field.
            for (int i = 0; i < 100000; ++i) {
                csv.integer(i);
                csv.text(u"line\nbreak");
                csv.endRecord();
            }
        }
        // Every record whole, across the blocks written on the way.
        QCOMPARE(buffer.data().count("\"line\nbreak\"\r\n"), 100000);
        // The count above does not look at the numbers. This ties the last record to the last
        // value of the loop.
        QVERIFY(buffer.data().endsWith("99999,\"line\nbreak\"\r\n"));
    }

    void ethiopianDates_data()
    {
        QTest::addColumn<QDate>("gregorian");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        // New year falls on 12 September before a Gregorian leap year (after Pagume 6), else on the 11th.
        QTest::newRow("the millennium, Meskerem 1 2000") << QDate(2007, 9, 12) << 2000 << 1 << 1;
        QTest::newRow("Pagume 6 1999, a leap year") << QDate(2007, 9, 11) << 1999 << 13 << 6;
        QTest::newRow("Meskerem 1 2012, after a leap year") << QDate(2019, 9, 12) << 2012 << 1 << 1;
        QTest::newRow("Meskerem 1 2013, a common year") << QDate(2020, 9, 11) << 2013 << 1 << 1;
        QTest::newRow("Pagume 5 2014, the last day of a common year") << QDate(2022, 9, 10) << 2014 << 13 << 5;
        QTest::newRow("Meskerem 1 2015") << QDate(2022, 9, 11) << 2015 << 1 << 1;
        QTest::newRow("Pagume 6 2015") << QDate(2023, 9, 11) << 2015 << 13 << 6;
        QTest::newRow("Meskerem 1 2016") << QDate(2023, 9, 12) << 2016 << 1 << 1;
        // The year began on 12 September, a day later than usual, so 7 January is its 117th day
        // after the first: three months of 30 and 27 more, giving day 28 of month 4.
        QTest::newRow("Genna, Tahsas 28 after a leap year") << QDate(2024, 1, 7) << 2016 << 4 << 28;
        QTest::newRow("Adwa, Yekatit 23") << QDate(2024, 3, 2) << 2016 << 6 << 23;
        QTest::newRow("29 February") << QDate(2024, 2, 29) << 2016 << 6 << 21;
        QTest::newRow("the first day of the range of day keys") << QDate(2000, 1, 1) << 1992 << 4 << 22;
        // The year 2092 starts on 12 September 2099 because 2091 % 4 is 3, even though 2100 is not
        // a Gregorian leap year.
        QTest::newRow("the last day of the range of day keys") << QDate(2099, 12, 31) << 2092 << 4 << 21;
    }

    void ethiopianDates()
    {
        QFETCH(QDate, gregorian);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        const EthiopianDate ethiopian = EthiopianDate::fromGregorian(gregorian);
        // The parentheses around the braces keep the preprocessor from reading the commas as
        // further macro arguments.
        QCOMPARE(ethiopian, (EthiopianDate{year, month, day}));
        QCOMPARE(ethiopian.toGregorian(), gregorian);
    }

    void ethiopianDaysFollowOneAnother()
    {
        // Every day of the day keys' range, back and forth: no day skipped or doubled.
        EthiopianDate previous = EthiopianDate::fromGregorian(QDate(1999, 12, 31));
        // The day before the range is the first previous, so the step into 1 January 2000 is
        // checked too.
        for (QDate date(2000, 1, 1); date <= QDate(2099, 12, 31); date = date.addDays(1)) {
            const EthiopianDate next = EthiopianDate::fromGregorian(date);
            const bool sameMonth =
                next.year == previous.year && next.month == previous.month && next.day == previous.day + 1;
            // Months 1 to 12 have exactly 30 days, so one that ended early or ran on would match
            // none of the three cases when the month changes.
            const bool nextMonth =
                next.year == previous.year && next.month == previous.month + 1 && next.day == 1 && previous.day == 30;
            const bool nextYear = next.year == previous.year + 1 && next.month == 1 && next.day == 1 &&
                                  previous.month == 13 && previous.day == (previous.year % 4 == 3 ? 6 : 5);
            // QFAIL leaves the function, so the run stops at the first day out of line and names
            // it.
            if (!(sameMonth || nextMonth || nextYear))
                QFAIL(qPrintable(date.toString(Qt::ISODate)));
            QCOMPARE(next.toGregorian(), date);
            previous = next;
        }
        // The day is written without a leading zero, then the Amharic month name and the year.
        QCOMPARE(EthiopianDate::fromGregorian(QDate(2024, 3, 5)).text(), u"26 የካቲት 2016"_s);
        QCOMPARE(EthiopianDate::fromGregorian(QDate(2023, 9, 11)).text(), u"6 ጳጉሜ 2015"_s);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCounterRules)
#include "tst_counterrules.moc"
