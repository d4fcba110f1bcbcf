// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/numberfield.h"
#include "client/kit/numbervalidator.h"

#include <QTest>

using namespace Qt::StringLiterals;

/// The number fields' rule: what may be typed, and the value each text stores.
class TestNumberField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void input_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Empty text is accepted so that a field can be cleared.
        QTest::addRow("empty") << QString() << true;
        QTest::addRow("digits") << u"120"_s << true;
        // Typing 12.75 passes through "12.", so refusing a trailing point would block every
        // decimal typed from left to right.
        QTest::addRow("trailing point") << u"12."_s << true;
        QTest::addRow("decimal") << u"12.75"_s << true;
        QTest::addRow("leading point") << u".5"_s << false;
        QTest::addRow("second point") << u"1.2.3"_s << false;
        QTest::addRow("minus") << u"-3"_s << false;
        QTest::addRow("letters") << u"12a"_s << false;
        QTest::addRow("thousands separator") << u"1,200"_s << false;
        QTest::addRow("exponent") << u"1e5"_s << false;
        QTest::addRow("space") << u"1 2"_s << false;
    }

    // Puts each text through both NumberField and NumberValidator, so the two cannot drift apart.
    // Only Acceptable counts as accepted; an Intermediate result counts as refused.
    void input()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(NumberField::acceptsInput(text), accepted);
        NumberValidator validator;
        // The validator takes the cursor position by reference, so it needs a variable rather than
        // a literal.
        int position = 0;
        QCOMPARE(validator.validate(text, position) == QValidator::Acceptable, accepted);
    }

    void storedValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Number>>("value");
        QTest::addRow("emptied field") << QString() << std::optional<Number>();
        QTest::addRow("only spaces") << u"  "_s << std::optional<Number>();
        QTest::addRow("integer") << u"15"_s << std::optional(Number(15));
        QTest::addRow("spaces around") << u" 15 "_s << std::optional(Number(15));
        // The point alone decides the type: "15." gives Number(15.0), where "15" gives Number(15).
        QTest::addRow("trailing point is a decimal") << u"15."_s << std::optional(Number(15.0));
        QTest::addRow("decimal") << u"2.25"_s << std::optional(Number(2.25));
        // Twenty nines exceed any 64-bit integer, whose limit is about 1.8e19, so the value falls
        // back to a double, which rounds to 1e20.
        QTest::addRow("too long for an integer")
            << u"99999999999999999999"_s << std::optional(Number(99999999999999999999.0));
        QTest::addRow("infinity is no number") << u"inf"_s << std::optional<Number>();
        QTest::addRow("exponent is no number") << u"1e3"_s << std::optional<Number>();
    }

    void storedValue()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<Number>, value);
        QCOMPARE(NumberField::parse(text), value);
    }

    // Each row is checked in both directions: the value gives the text, and the text gives the
    // value back.
    void startingTextReadsBackAsTheSameNumber_data()
    {
        QTest::addColumn<std::optional<Number>>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("none") << std::optional<Number>() << QString();
        QTest::addRow("integer") << std::optional(Number(20)) << u"20"_s;
        // The ".0" has to be written out, because a plain "2" would read back as an integer.
        QTest::addRow("whole decimal") << std::optional(Number(2.0)) << u"2.0"_s;
        // 0.125 is 1/8, which a double holds exactly, so the round trip can be compared without a
        // tolerance.
        QTest::addRow("decimal") << std::optional(Number(0.125)) << u"0.125"_s;
    }

    void startingTextReadsBackAsTheSameNumber()
    {
        QFETCH(std::optional<Number>, value);
        QFETCH(QString, text);
        QCOMPARE(NumberField::textOf(value), text);
        QCOMPARE(NumberField::parse(text), value);
    }
};

QTEST_GUILESS_MAIN(TestNumberField)
#include "tst_numberfield.moc"
