// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calculator/calculator.h"
#include "tests/support/recordingnoticesink.h"

#include <QTest>

using namespace Qt::StringLiterals;

/// The calculator's keys as a table: a sequence of keypad keys and what the display
/// then shows, the limit notice, the clipboard, and the physical keyboard's mapping.
class TestCalculator : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // The calculator keeps a reference to the sink, and its writer appends to the list, so
        // both members must be declared, and thus constructed, before it.
        RecordingNoticeSink notices;
        QStringList copied;
        Calculator calculator{notices, [this](const QString &text) { copied.append(text); }};

        void press(const QStringList &keys)
        {
            for (const QString &key : keys)
                calculator.press(key);
        }
    };

private Q_SLOTS:
    // Each row is replayed on a fresh calculator. The result column holds the display text, with
    // its thousands grouped, not the raw number.
    void keySequences_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");

        QTest::newRow("nothing typed") << QStringList{} << QString() << u"0"_s;
        QTest::newRow("digits evaluate as typed") << QStringList{u"1"_s, u"2"_s} << u"12"_s << u"12"_s;
        QTest::newRow("an operator does not evaluate") << QStringList{u"1"_s, u"2"_s, u"+"_s} << u"12+"_s << u"12"_s;
        QTest::newRow("the next digit does") << QStringList{u"1"_s, u"2"_s, u"+"_s, u"3"_s} << u"12+3"_s << u"15"_s;
        // The "÷" takes the place of "×", and the result is still the 5 evaluated before either
        // operator.
        QTest::newRow("a second operator replaces the first")
            << QStringList{u"5"_s, u"×"_s, u"÷"_s} << u"5÷"_s << u"5"_s;
        QTest::newRow("leading minus") << QStringList{u"-"_s, u"5"_s} << u"-5"_s << u"-5"_s;
        // "×5" reaches the parser as "*5" and is rejected, so the initial 0 remains.
        QTest::newRow("leading times cannot be parsed") << QStringList{u"×"_s, u"5"_s} << u"×5"_s << u"0"_s;
        // Left to right: 36 divided by 8.
        QTest::newRow("times and divide")
            << QStringList{u"9"_s, u"×"_s, u"4"_s, u"÷"_s, u"8"_s} << u"9×4÷8"_s << u"4.5"_s;
        // Multiplication binds first: 2 plus 12, not 5 times 4.
        QTest::newRow("precedence") << QStringList{u"2"_s, u"+"_s, u"3"_s, u"×"_s, u"4"_s} << u"2+3×4"_s << u"14"_s;
        QTest::newRow("decimals") << QStringList{u"1"_s, u"."_s, u"5"_s, u"+"_s, u"2"_s, u"."_s, u"2"_s, u"5"_s}
                                  << u"1.5+2.25"_s << u"3.75"_s;
        QTest::newRow("grouped result") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}
                                        << u"1234567"_s << u"1,234,567"_s;
        QTest::newRow("equals writes the result and clears it")
            << QStringList{u"1"_s, u"5"_s, u"="_s} << u"15"_s << u"0"_s;
        // The third is rounded on its way into the expression, and the running result drops to 0.
        QTest::newRow("equals keeps two decimals")
            << QStringList{u"1"_s, u"÷"_s, u"3"_s, u"="_s} << u"0.33"_s << u"0"_s;
        // The "15" left by "=" is the start of the next sum, and the 5 makes the whole text
        // evaluate again.
        QTest::newRow("typing on after equals")
            << QStringList{u"1"_s, u"5"_s, u"="_s, u"+"_s, u"5"_s} << u"15+5"_s << u"20"_s;
        // Deleting the 3 does trigger an evaluation, but "12+" cannot be parsed, so the 15 of the
        // complete sum survives.
        QTest::newRow("delete leaves an unfinished sum; the result stays")
            << QStringList{u"1"_s, u"2"_s, u"+"_s, u"3"_s, u"D"_s} << u"12+"_s << u"15"_s;
        // The second delete removes the "+", and the remaining "12" parses again.
        QTest::newRow("delete to a number evaluates it")
            << QStringList{u"1"_s, u"2"_s, u"+"_s, u"3"_s, u"D"_s, u"D"_s} << u"12"_s << u"12"_s;
        QTest::newRow("delete of the last character zeroes the result")
            << QStringList{u"7"_s, u"D"_s} << QString() << u"0"_s;
        QTest::newRow("delete on nothing") << QStringList{u"D"_s} << QString() << u"0"_s;
        QTest::newRow("clear") << QStringList{u"1"_s, u"2"_s, u"+"_s, u"C"_s} << QString() << u"0"_s;
        // "8÷" is not evaluated and "8÷0" gives no finite value, so the result is still that of
        // the first key.
        QTest::newRow("division by zero keeps the last result")
            << QStringList{u"8"_s, u"÷"_s, u"0"_s} << u"8÷0"_s << u"8"_s;
        // "1.2" is the last text that parsed; what is typed after it cannot change the result.
        QTest::newRow("a second point cannot be parsed")
            << QStringList{u"1"_s, u"."_s, u"2"_s, u"."_s, u"3"_s} << u"1.2.3"_s << u"1.2"_s;
        QTest::newRow("the blank key does nothing") << QStringList{u"4"_s, QString()} << u"4"_s << u"4"_s;
        QTest::newRow("unknown keys do nothing") << QStringList{u"4"_s, u"sin"_s, u"%"_s} << u"4"_s << u"4"_s;
    }

    void keySequences()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, expression);
        QFETCH(QString, result);
        Fixture f;
        f.press(keys);
        QCOMPARE(f.calculator.expression(), expression);
        QCOMPARE(f.calculator.resultText(), result);
        // No row here comes near the length limit, so a notice would mean that the limit fired too
        // early.
        QVERIFY(f.notices.notices.isEmpty());
    }

    void copyTakesTheResultOrElseTheTypedNumber_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("copied");
        // The running result is 0 after "=", so the copied value is read from the expression "15".
        QTest::newRow("after equals: the expression") << QStringList{u"1"_s, u"5"_s, u"="_s} << u"15"_s;
        QTest::newRow("a running result, grouped")
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"."_s, u"5"_s} << u"1,234.5"_s;
        QTest::newRow("nothing: 0") << QStringList{} << u"0"_s;
        // The text is no plain number, so reading it as one fails and 0 is copied.
        QTest::newRow("an unfinished sum with result 0: 0") << QStringList{u"×"_s, u"5"_s} << u"0"_s;
    }

    void copyTakesTheResultOrElseTheTypedNumber()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, copied);
        Fixture f;
        f.press(keys);
        f.calculator.press(u"CP"_s);
        // Comparing the whole list also proves that one press writes to the clipboard exactly
        // once.
        QCOMPARE(f.copied, QStringList{copied});
    }

    void aResultOfFourteenDigitsRefusesDigitsAndOperators()
    {
        Fixture f;
        // The limit looks at the result as it stands before each key, so the last of these
        // thirteen digits sees only twelve characters.
        f.press(
            {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s});
        QVERIFY(f.notices.notices.isEmpty()); // 13 characters are still allowed
        // Thirteen characters do not exceed the limit, so a fourteenth digit is accepted; the
        // refusal starts with the key after it.
        f.calculator.press(u"4"_s);
        QCOMPARE(f.calculator.resultText(), u"12,345,678,901,234"_s);
        QVERIFY(f.notices.notices.isEmpty());

        // "=" is refused like the others because it counts as an operator. Each refusal must leave
        // the expression alone and send its own notice.
        for (const QString &key : {u"5"_s, u"+"_s, u"="_s}) {
            f.calculator.press(key);
            QCOMPARE(f.calculator.expression(), u"12345678901234"_s);
            QCOMPARE(f.notices.notices.last().text, u"Limit Exceding"_s);
            QCOMPARE(f.notices.notices.last().kind, ToastTypes::info);
        }
        QCOMPARE(f.notices.notices.size(), 3);
        // Clearing is not subject to the limit; otherwise there would be no quick way out of a
        // full display.
        f.calculator.press(u"C"_s);
        QCOMPARE(f.calculator.expression(), QString());
        QCOMPARE(f.calculator.result(), 0.0);
    }

    void everyActedKeyPulsesOnce()
    {
        Fixture f;
        // The "1" and the "+" go through run() and pulse once each; the "-" returns from press()
        // before the pulse.
        f.press({u"1"_s, u"+"_s, u"-"_s}); // the replacement of "+" is only redrawn
        QCOMPARE(f.notices.pulses, (QList<int>{1, 1}));
    }

    void keyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("keypadKey");
        QTest::newRow("digit") << int(Qt::Key_7) << u"7"_s << 0 << u"7"_s;
        // The keypad modifier is not one of those that turn a key away.
        QTest::newRow("keypad digit") << int(Qt::Key_7) << u"7"_s << int(Qt::KeypadModifier) << u"7"_s;
        QTest::newRow("plus") << int(Qt::Key_Plus) << u"+"_s << 0 << u"+"_s;
        QTest::newRow("minus") << int(Qt::Key_Minus) << u"-"_s << 0 << u"-"_s;
        QTest::newRow("asterisk") << int(Qt::Key_Asterisk) << u"*"_s << 0 << u"×"_s;
        QTest::newRow("slash") << int(Qt::Key_Slash) << u"/"_s << 0 << u"÷"_s;
        QTest::newRow("point") << int(Qt::Key_Period) << u"."_s << 0 << u"."_s;
        QTest::newRow("comma is the point") << int(Qt::Key_Comma) << u","_s << 0 << u"."_s;
        // Enter is recognised by its code, so the carriage return in its text is not looked at.
        QTest::newRow("enter") << int(Qt::Key_Enter) << u"\r"_s << int(Qt::KeypadModifier) << u"="_s;
        QTest::newRow("return") << int(Qt::Key_Return) << u"\r"_s << 0 << u"="_s;
        QTest::newRow("equals sign") << int(Qt::Key_Equal) << u"="_s << 0 << u"="_s;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << u"\b"_s << 0 << u"D"_s;
        QTest::newRow("escape") << int(Qt::Key_Escape) << u"\x1b"_s << 0 << u"C"_s;
        QTest::newRow("delete") << int(Qt::Key_Delete) << u"\x7f"_s << 0 << u"C"_s;
        // Ctrl+C is accepted before other Ctrl combinations are turned away, whatever control
        // character arrives as its text.
        QTest::newRow("ctrl+c copies") << int(Qt::Key_C) << u"\x03"_s << int(Qt::ControlModifier) << u"CP"_s;
        QTest::newRow("a letter") << int(Qt::Key_A) << u"a"_s << 0 << QString();
        // The text alone would be a digit, but a shortcut must not type into the sum.
        QTest::newRow("ctrl+digit") << int(Qt::Key_1) << u"1"_s << int(Qt::ControlModifier) << QString();
        QTest::newRow("opening bracket") << int(Qt::Key_ParenLeft) << u"("_s << 0 << u"("_s;
        QTest::newRow("closing bracket") << int(Qt::Key_ParenRight) << u")"_s << 0 << u")"_s;
    }

    void keyboard()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, keypadKey);
        // An empty string stands for "no mapping" in the table; the mapping itself does not return
        // an empty key, so the two cannot be confused.
        QCOMPARE(Calculator::keypadKeyFor(key, text, Qt::KeyboardModifiers(modifiers)).value_or(QString()), keypadKey);
    }

    void typedFromTheKeyboard()
    {
        Fixture f;
        // The text grows to "12×3", the letter is ignored, Backspace leaves "12×", the 4 makes
        // "12×4", and Return writes 48.
        const QList<std::pair<int, QString>> typed{{Qt::Key_1, u"1"_s},        {Qt::Key_2, u"2"_s},
                                                   {Qt::Key_Asterisk, u"*"_s}, {Qt::Key_3, u"3"_s},
                                                   {Qt::Key_A, u"a"_s},        {Qt::Key_Backspace, QString()},
                                                   {Qt::Key_4, u"4"_s},        {Qt::Key_Return, QString()}};
        QList<bool> handled;
        for (const auto &[key, text] : typed)
            handled.append(f.calculator.pressKeyboard(key, text));
        // The single false belongs to the letter, which is left for others to handle.
        QCOMPARE(handled, (QList<bool>{true, true, true, true, false, true, true, true}));
        QCOMPARE(f.calculator.expression(), u"48"_s);
        QVERIFY(f.calculator.pressKeyboard(Qt::Key_Escape, QString()));
        QCOMPARE(f.calculator.expression(), QString());
    }

    // Brackets typed are kept and count: (12+3)*4 is 60, never the 24 of 12+3×4.
    void bracketsTypedAreKeptAndEvaluated()
    {
        Fixture f;
        // Key code 0 matches none of the specially treated keys, so the mapping rests on the text
        // alone.
        for (const QChar character : u"(12+3)*4"_s)
            QVERIFY(f.calculator.pressKeyboard(0, QString(character)));
        QCOMPARE(f.calculator.expression(), u"(12+3)×4"_s);
        QCOMPARE(f.calculator.result(), 60.0);
        // An unclosed bracket cannot be evaluated yet: the last result stays until it closes.
        for (const QChar character : u"-(2"_s)
            f.calculator.pressKeyboard(0, QString(character));
        QCOMPARE(f.calculator.result(), 60.0);
        // The closing bracket completes "(12+3)×4-(2)", which is 60 less 2.
        f.calculator.pressKeyboard(0, u")"_s);
        QCOMPARE(f.calculator.result(), 58.0);
    }
};

// The fixture supplies its own clipboard writer, so the application clipboard is not touched and
// no GUI application is needed.
QTEST_GUILESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
