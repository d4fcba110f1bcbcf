// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/barcode.h"
#include "server/domain/refusal.h"

#include <QTest>

using namespace Qt::StringLiterals;

/// The pure rules behind the counter: which barcodes are taken and how they compare.
class TestCounterRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barcodeRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");    // the code kept, or empty when refused
        QTest::addColumn<QString>("refusal"); // how the refusal starts

        const QString length = u"A barcode must be 4 to 32"_s;
        const QString ascii = u"A barcode may hold only printable ASCII"_s;
        const QString check = u"The barcode '"_s;
        QTest::newRow("EAN-13") << u"4006381333931"_s << u"4006381333931"_s << QString();
        QTest::newRow("EAN-13 in-store range") << u"2000000000015"_s << u"2000000000015"_s << QString();
        QTest::newRow("EAN-13 check digit 0") << u"2000000000060"_s << u"2000000000060"_s << QString();
        QTest::newRow("EAN-13 wrong check digit") << u"4006381333932"_s << QString() << check;
        QTest::newRow("EAN-13 two digits swapped") << u"4006381333391"_s << QString() << check;
        QTest::newRow("EAN-8") << u"96385074"_s << u"96385074"_s << QString();
        QTest::newRow("EAN-8 wrong check digit") << u"96385075"_s << QString() << check;
        QTest::newRow("UPC-A") << u"036000291452"_s << u"036000291452"_s << QString();
        QTest::newRow("UPC-A wrong check digit") << u"036000291453"_s << QString() << check;
        QTest::newRow("trimmed") << u"  96385074 "_s << u"96385074"_s << QString();
        QTest::newRow("digits of another length are a label") << u"1234567"_s << u"1234567"_s << QString();
        QTest::newRow("14 digits are a label") << u"12345678901234"_s << u"12345678901234"_s << QString();
        QTest::newRow("Code 39 with spaces and signs") << u"AB-12 $/+%"_s << u"AB-12 $/+%"_s << QString();
        QTest::newRow("shortest") << u"A1b2"_s << u"A1b2"_s << QString();
        QTest::newRow("longest") << QString(32, u'x') << QString(32, u'x') << QString();
        QTest::newRow("too short") << u"123"_s << QString() << length;
        QTest::newRow("too short once trimmed") << u" ab  "_s << QString() << length;
        QTest::newRow("too long") << QString(33, u'x') << QString() << length;
        QTest::newRow("empty") << QString() << QString() << length;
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
        QTest::newRow("EAN-13 not starting with 0") << u"4006381333931"_s << u"006381333931"_s << false;
        QTest::newRow("EAN-8 is not padded") << u"96385074"_s << u"0000096385074"_s << false;
    }

    void barcodeSameness()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(Barcode::key(a) == Barcode::key(b), same);
    }

    void codesKeptOneALine()
    {
        const QStringList codes{u"2000000000015"_s, u"AB 12"_s};
        QCOMPARE(Barcode::split(Barcode::joined(codes)), codes);
        QCOMPARE(Barcode::split(QString()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCounterRules)
#include "tst_counterrules.moc"
