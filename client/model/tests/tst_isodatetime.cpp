// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/isodatetime.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks parseIsoDateTime and formatIsoDateTime against tables of texts. Accepted rows pair an
// input with its canonical output and go through a parse, format and parse again; rejected rows
// must give no value. Both tables run through the QString and the UTF-8 overloads, so the two
// parsers are held to the same answers.
class TestIsoDateTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");

        QTest::newRow("server form") << u"2024-03-05T08:09:10.123Z"_s << u"2024-03-05T08:09:10.123Z"_s;
        // Without a zone the value is local time and is written without a Z, so the expected text
        // does not depend on the machine's time zone.
        QTest::newRow("server's local form") << u"2024-03-05T08:09:10.123"_s << u"2024-03-05T08:09:10.123"_s;
        QTest::newRow("server's local form, year zero") << u"0000-03-05T10:00:00.000"_s << u"0000-03-05T10:00:00.000"_s;
        // The fraction is a decimal part of a second, not a count of milliseconds: ",5" is 500 ms.
        QTest::newRow("lower-case z, comma fraction") << u"2024-03-05T08:09:10,5z"_s << u"2024-03-05T08:09:10.500Z"_s;
        QTest::newRow("microseconds kept to the millisecond")
            << u"2024-03-05T08:09:10.123456Z"_s << u"2024-03-05T08:09:10.123Z"_s;
        QTest::newRow("packed") << u"20240305T080910Z"_s << u"2024-03-05T08:09:10.000Z"_s;
        QTest::newRow("date only is local midnight") << u"2024-03-05"_s << u"2024-03-05T00:00:00.000"_s;
        QTest::newRow("blank before the time") << u"2024-03-05 08:09"_s << u"2024-03-05T08:09:00.000"_s;
        QTest::newRow("hours only") << u"2024-03-05T08"_s << u"2024-03-05T08:00:00.000"_s;
        // An offset is subtracted to reach UTC: 08:09:10 at +03:00 becomes 05:09:10Z.
        QTest::newRow("offset with colon") << u"2024-03-05T08:09:10+03:00"_s << u"2024-03-05T05:09:10.000Z"_s;
        QTest::newRow("offset hours only") << u"2024-03-05T08:09:10+03"_s << u"2024-03-05T05:09:10.000Z"_s;
        // A negative offset adds: 01:00 at -01:30 is 02:30Z.
        QTest::newRow("negative packed offset after a blank")
            << u"2024-03-05T01:00:00 -0130"_s << u"2024-03-05T02:30:00.000Z"_s;
        // Three hours before 01:00 on March 1 is 22:00 the day before, which is February 29
        // because 2024 is a leap year.
        QTest::newRow("offset crosses midnight") << u"2024-03-01T01:00+03:00"_s << u"2024-02-29T22:00:00.000Z"_s;
        QTest::newRow("signed six-digit year") << u"+002024-03-05"_s << u"2024-03-05T00:00:00.000"_s;
        // Years above 9999 are written with a sign and six digits.
        QTest::newRow("five-digit year") << u"12024-01-01T00:00Z"_s << u"+012024-01-01T00:00:00.000Z"_s;
        QTest::newRow("leap day") << u"2024-02-29"_s << u"2024-02-29T00:00:00.000"_s;
        QTest::newRow("year zero") << u"0000-01-01T00:00:00.000Z"_s << u"0000-01-01T00:00:00.000Z"_s;
        QTest::newRow("end of a year") << u"1999-12-31T23:59:59.999Z"_s << u"1999-12-31T23:59:59.999Z"_s;
    }

    void accepted()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);

        const std::optional<QDateTime> value = parseIsoDateTime(text);
        QVERIFY(value);
        // Checked separately because QDateTime equality compares the instant, so a value with the
        // wrong time spec could still compare equal. Inputs with an offset must come back as UTC
        // too.
        QCOMPARE(value->timeSpec(), written.endsWith(u'Z') ? Qt::UTC : Qt::LocalTime);
        QCOMPARE(formatIsoDateTime(*value), written);
        // The canonical text must parse to the same instant, or a saved value would shift when
        // read again.
        QCOMPARE(parseIsoDateTime(written), value);
        QCOMPARE(parseIsoDateTime(QByteArrayView(text.toUtf8())), value);
    }

    void rejected_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << QString();
        QTest::newRow("month 13") << u"2024-13-01"_s;
        // Two faults at once must not cancel out or roll over into a later valid date.
        QTest::newRow("February 30, hour 25") << u"2024-02-30T25:00"_s;
        QTest::newRow("February 29 of a common year") << u"2023-02-29"_s;
        QTest::newRow("hour 25") << u"2024-03-05T25:00"_s;
        QTest::newRow("minute 60") << u"2024-03-05T23:60"_s;
        QTest::newRow("year of 3 digits") << u"202-03-05"_s;
        QTest::newRow("year of 7 digits") << u"2024000-03-05"_s;
        QTest::newRow("one-digit month and day") << u"2024-3-5"_s;
        QTest::newRow("T without a time") << u"2024-03-05T"_s;
        QTest::newRow("zone without a time") << u"2024-03-05Z"_s;
        QTest::newRow("one-digit offset") << u"2024-03-05T08:09:10+3"_s;
        QTest::newRow("trailing text") << u"2024-03-05T08:09:10Z now"_s;
        QTest::newRow("dot without fraction") << u"2024-03-05T08:09:10.Z"_s;
        QTest::newRow("words") << u"tomorrow"_s;
        QTest::newRow("leading blank") << u" 2024-03-05"_s;
        // These last rows repeat the range faults in the server's full layout with milliseconds,
        // so that exact shape is held to the same checks as the looser ones.
        QTest::newRow("server form, February 30") << u"2024-02-30T10:00:00.000Z"_s;
        // Midnight at the end of a day is not accepted as hour 24.
        QTest::newRow("server form, hour 24") << u"2024-03-05T24:00:00.000Z"_s;
        QTest::newRow("server form, letter in the seconds") << u"2024-03-05T10:00:0x.000Z"_s;
        QTest::newRow("server's local form, February 30") << u"2024-02-30T10:00:00.000"_s;
        QTest::newRow("server's local form, minute 60") << u"2024-03-05T10:60:00.000"_s;
    }

    void rejected()
    {
        QFETCH(QString, text);
        QCOMPARE(parseIsoDateTime(text), std::nullopt);
        QCOMPARE(parseIsoDateTime(QByteArrayView(text.toUtf8())), std::nullopt);
    }

    void otherZonesAreWrittenInUtc()
    {
        // The offset is in seconds: 3 * 3600 is +03:00, so 09:00 is written as 06:00Z. The parser
        // yields only UTC or local values in the rows above, so this case is built by hand.
        const QDateTime eastAfrica(QDate(2024, 9, 11), QTime(9, 0), Qt::OffsetFromUTC, 3 * 3600);
        QCOMPARE(formatIsoDateTime(eastAfrica), u"2024-09-11T06:00:00.000Z"_s);
    }
};

// Needs no display, as it runs on QCoreApplication.
QTEST_GUILESS_MAIN(TestIsoDateTime)
#include "tst_isodatetime.moc"
