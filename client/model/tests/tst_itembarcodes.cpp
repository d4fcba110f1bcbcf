// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/itembarcodes.h"

#include <QTest>

using namespace Qt::StringLiterals;

/// The codes the item form lets through are the ones the server takes, with the same words
/// for the ones it refuses.
class TestItemBarcodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a code with the message expected for it; an empty message means the code is
    // accepted.
    void rules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("problem");
        const QString wrongDigit = u"The barcode '%1' has a wrong check digit."_s;
        const QString length = u"A barcode must be 4 to 32 characters long ('%1')."_s;
        const QString printable = u"A barcode may hold only printable ASCII characters ('%1')."_s;

        // The first twelve digits, weighted 1 and 3 in turn, add up to 89, so the check digit is
        // 1, which brings the sum to 90.
        QTest::newRow("EAN-13") << u"4006381333931"_s << QString();
        QTest::newRow("EAN-13, in-store") << u"2000000000015"_s << QString();
        // The weighted sum is 2 + 6 * 3 = 20, already a multiple of ten. The check digit must come
        // out as 0, where a plain 10 - sum % 10 would give 10.
        QTest::newRow("EAN-13, check digit 0") << u"2000000000060"_s << QString();
        QTest::newRow("EAN-13, wrong digit") << u"4006381333932"_s << wrongDigit.arg(u"4006381333932"_s);
        QTest::newRow("EAN-8") << u"96385074"_s << QString();
        QTest::newRow("EAN-8, wrong digit") << u"96385075"_s << wrongDigit.arg(u"96385075"_s);
        QTest::newRow("UPC-A") << u"036000291452"_s << QString();
        QTest::newRow("UPC-A, wrong digit") << u"036000291453"_s << wrongDigit.arg(u"036000291453"_s);
        // Eleven digits match none of the checked lengths used above (8, 12 and 13), so no check
        // digit is expected.
        QTest::newRow("digits of another length are not checked") << u"12345678901"_s << QString();
        QTest::newRow("trimmed first") << u"  4006381333931 "_s << QString();
        QTest::newRow("Code 128 text") << u"AB-12/x 9"_s << QString();
        QTest::newRow("4 characters") << u"ab12"_s << QString();
        QTest::newRow("3 characters") << u"ab1"_s << length.arg(u"ab1"_s);
        QTest::newRow("32 characters") << QString(32, u'x') << QString();
        QTest::newRow("33 characters") << QString(33, u'x') << length.arg(QString(33, u'x'));
        // Six characters long, so the length rule is met and only the character rule can refuse
        // it.
        QTest::newRow("not ASCII") << u"ሱካር-12"_s << printable.arg(u"ሱካር-12"_s);
        QTest::newRow("a control character") << u"ab\u0001cd"_s << printable.arg(u"ab\u0001cd"_s);
    }
    void rules()
    {
        QFETCH(QString, code);
        QFETCH(QString, problem);
        // No problem comes back as an empty optional, which is turned into the empty text the
        // accepted rows expect.
        QCOMPARE(ItemBarcodes::problem(code).value_or(QString()), problem);
    }

    // Scanners send a UPC-A code with or without its leading 0; letters compare without case.
    void sameness()
    {
        QVERIFY(ItemBarcodes::same(u"036000291452"_s, u"0036000291452"_s));
        QVERIFY(ItemBarcodes::same(u"abc-12"_s, u"ABC-12"_s));
        // The leading 0 is ignored only between the 12 and 13 digit forms; an 8 digit code with a
        // 0 in front is a different code.
        QVERIFY(!ItemBarcodes::same(u"96385074"_s, u"096385074"_s));
        // The code looked for has a blank in front and lacks the 0 of the stored one, so both
        // trimming and the sameness rule have to apply.
        QVERIFY(ItemBarcodes::carries({u"2000000000015"_s, u"0036000291452"_s}, u" 036000291452"_s));
    }

    void aField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << u" "_s << QStringList() << QString();
        QTest::newRow("commas, blanks and lines")
            << u"4006381333931, ab-12\n96385074  xyz9"_s
            << QStringList{u"4006381333931"_s, u"ab-12"_s, u"96385074"_s, u"xyz9"_s} << QString();
        // The third code repeats the first in another case and the fourth repeats the second with
        // a leading 0, so two codes remain, spelled as they first appeared.
        QTest::newRow("twice, kept where first")
            << u"AB-12 036000291452 ab-12 0036000291452"_s << QStringList{u"AB-12"_s, u"036000291452"_s} << QString();
        // Splitting does not judge: the bad code stays in the list, and only fieldProblem reports
        // it.
        QTest::newRow("one bad code") << u"4006381333931, 96385075"_s << QStringList{u"4006381333931"_s, u"96385075"_s}
                                      << u"The barcode '96385075' has a wrong check digit."_s;
        QStringList many;
        // code0 to code20 are each acceptable alone, so only their number can be the problem.
        for (int i = 0; i < 21; ++i)
            many.append(u"code%1"_s.arg(i));
        QTest::newRow("21 codes") << many.join(u' ') << many << u"An item may carry at most 20 barcodes."_s;
    }
    void aField()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        QFETCH(QString, problem);
        QCOMPARE(ItemBarcodes::split(text), codes);
        QCOMPARE(ItemBarcodes::fieldProblem(text).value_or(QString()), problem);
    }
};

QTEST_APPLESS_MAIN(TestItemBarcodes)
#include "tst_itembarcodes.moc"
