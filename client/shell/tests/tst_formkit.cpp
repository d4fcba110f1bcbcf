// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/breakpointvalue.h"
#include "shell/busystate.h"
#include "shell/fieldvalidator.h"
#include "shell/formstate.h"
#include "shell/suggestionfilter.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the form helpers without a window: validators, form state, breakpoint choice, the busy
// guard and the suggestion filter. The table-driven tests pair each input with its expected
// result; the others walk one object through a sequence in which each step builds on the state
// left before. The declaration lets a validator be stored as a column of a test table.
Q_DECLARE_METATYPE(FieldValidator)

class TestFormKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty `error` column means that the text passes.
    void validators_data()
    {
        QTest::addColumn<FieldValidator>("validator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");

        const auto required = FieldValidator::required(u"Password required"_s);
        QTest::addRow("required: text") << required << u"x"_s << QString();
        QTest::addRow("required: empty") << required << QString() << u"Password required"_s;
        // Text is trimmed before the check, so spaces alone count as empty.
        QTest::addRow("required: spaces only") << required << u"   "_s << u"Password required"_s;

        const auto min8 = FieldValidator::minLength(8);
        QTest::addRow("min 8: eight") << min8 << u"12345678"_s << QString();
        // Ten characters as typed, but only seven once the spaces at both ends are gone.
        QTest::addRow("min 8: seven after trimming") << min8 << u" 1234567  "_s << u"Must be at least 8 characters"_s;

        // Called without an argument to test the default limit of 15.
        const auto max15 = FieldValidator::maxLength();
        QTest::addRow("max 15: fifteen") << max15 << u"123456789012345"_s << QString();
        // 19 characters as typed, 15 after trimming.
        QTest::addRow("max 15: spaces do not count") << max15 << u"  123456789012345  "_s << QString();
        QTest::addRow("max 15: sixteen") << max15 << u"1234567890123456"_s << u"Must not exceed 15 characters"_s;

        const auto email = FieldValidator::email();
        const QString badEmail = u"Enter a valid email"_s;
        QTest::addRow("email: plain") << email << u"head@demo.example"_s << QString();
        QTest::addRow("email: padded") << email << u"  a@b.c "_s << QString();
        QTest::addRow("email: empty") << email << QString() << badEmail;
        // The text has a dot, but before the at-sign, so a dot just anywhere is not enough.
        QTest::addRow("email: no dot after the at-sign") << email << u"a.b@example"_s << badEmail;
        QTest::addRow("email: starts with the at-sign") << email << u"@demo.example"_s << badEmail;
        QTest::addRow("email: no at-sign") << email << u"demo.example"_s << badEmail;

        const auto number = FieldValidator::number();
        const QString notNumber = u"Only numbers are allowed"_s;
        QTest::addRow("number: whole") << number << u"120"_s << QString();
        QTest::addRow("number: decimal point") << number << u"12.50"_s << QString();
        QTest::addRow("number: empty") << number << u" "_s << notNumber;
        QTest::addRow("number: thousands separator") << number << u"1,000"_s << notNumber;
        // A digit must come before the decimal point.
        QTest::addRow("number: leading point") << number << u".5"_s << notNumber;
        QTest::addRow("number: letters") << number << u"12kg"_s << notNumber;
        QTest::addRow("number: negative") << number << u"-3"_s << notNumber;
        // Arabic-Indic one and two: digits in Unicode, yet only ASCII digits pass.
        QTest::addRow("number: non-ASCII digits") << number << u"\u0661\u0662"_s << notNumber;
    }

    void validators()
    {
        QFETCH(FieldValidator, validator);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // A passing check returns no error, which becomes the empty text of the table.
        QCOMPARE(validator.check(text).value_or(QString()), error);
    }

    void formRunsEveryFieldFirstErrorWins()
    {
        FormState form;
        // The order matters: an empty password breaks the first two rules, and only the first
        // message is reported.
        form.registerField(u"password"_s,
                           QList<FieldValidator>{FieldValidator::required(u"Password required"_s),
                                                 FieldValidator::minLength(8), FieldValidator::maxLength()});
        form.registerField(u"email"_s, QList<FieldValidator>{FieldValidator::email()});
        // A field without rules can never add an error.
        form.registerField(u"note"_s, QList<FieldValidator>{});
        QSignalSpy errorsChanged(&form, &FormState::errorsChanged);

        QVERIFY(!form.validate());
        QCOMPARE(form.errors(),
                 (QVariantMap{{u"password"_s, u"Password required"_s}, {u"email"_s, u"Enter a valid email"_s}}));

        // Five characters satisfy the first rule and fail the second, so the message changes while
        // the key stays.
        form.setValue(u"password"_s, u"short"_s);
        form.setValue(u"email"_s, u"a@b.c"_s);
        QVERIFY(!form.validate());
        QCOMPARE(form.errors(), (QVariantMap{{u"password"_s, u"Must be at least 8 characters"_s}}));

        // Eleven characters, inside the range of 8 to 15.
        form.setValue(u"password"_s, u"long enough"_s);
        QVERIFY(form.validate());
        QVERIFY(form.errors().isEmpty());
        // One signal for each change of the error map: two errors, then one, then none.
        QCOMPARE(errorsChanged.count(), 3);
        QCOMPARE(form.text(u"password"_s), u"long enough"_s);
    }

    void breakpoints_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("all");
        QTest::addColumn<int>("only640");
        QTest::addColumn<int>("only768");
        QTest::addColumn<int>("only1024");

        // Values: default 0, 640 → 1, 768 → 2, 1024 → 3.
        QTest::addRow("narrow") << 639.0 << 0 << 0 << 0 << 0;
        // A breakpoint includes its own width: 639 still takes the default and 640 takes the new
        // value.
        QTest::addRow("640") << 640.0 << 1 << 1 << 0 << 0;
        QTest::addRow("767") << 767.0 << 1 << 1 << 0 << 0;
        QTest::addRow("768") << 768.0 << 2 << 1 << 2 << 0;
        QTest::addRow("1023") << 1023.0 << 2 << 1 << 2 << 0;
        // Each column that lacks a value for 1024 keeps the one from the widest breakpoint it was
        // given: 1 for `only640` and 2 for `only768`.
        QTest::addRow("1024") << 1024.0 << 3 << 1 << 2 << 3;
        QTest::addRow("wide") << 2000.0 << 3 << 1 << 2 << 3;
    }

    void breakpoints()
    {
        QFETCH(double, width);
        QFETCH(int, all);
        QFETCH(int, only640);
        QFETCH(int, only768);
        QFETCH(int, only1024);
        QCOMPARE(breakpointValue<int>(width, 0, 1, 2, 3), all);
        QCOMPARE(breakpointValue<int>(width, 0, 1), only640);
        // `std::nullopt` leaves 640 out, so a width of 767 still gives the fallback 0.
        QCOMPARE(breakpointValue<int>(width, 0, std::nullopt, 2), only768);
        QCOMPARE(breakpointValue<int>(width, 0, std::nullopt, std::nullopt, 3), only1024);

        // The QML wrapper gets no values for 640 and 1024, so it must agree with the `only768`
        // column.
        BreakpointValue forQml;
        forQml.setFallback(0);
        forQml.setAt768(2);
        forQml.setWindowWidth(width);
        QCOMPARE(forQml.value().toInt(), only768);
    }

    void busyButtonRunsItsActionOnce()
    {
        BusyState state;
        QObject gate;
        int runs = 0;
        // Counts its start and then stays suspended until the gate's name changes, which lets the
        // test decide how long the state is busy.
        auto action = [&]() -> QCoro::Task<> {
            ++runs;
            co_await qCoro(&gate, &QObject::objectNameChanged);
        };

        QVERIFY(state.run(action));
        QVERIFY(state.busy());
        QVERIFY(!state.run(action)); // a second press while the first runs
        QCOMPARE(runs, 1);

        // The name change emits the awaited signal and lets the action finish.
        gate.setObjectName(u"done"_s);
        // Keeps the event loop running while it waits, in case the action resumes later.
        QTRY_VERIFY(!state.busy());
        QCOMPARE(runs, 1);
        // The state can be used again after a finished action. This one never suspends, so the
        // state is free as soon as `run` returns.
        QVERIFY(state.run([]() -> QCoro::Task<> { co_return; }));
        QVERIFY(!state.busy());
    }

    void busyButtonSurvivesAFailingAction()
    {
        BusyState state;
        // Must come before the action runs, and the text must match exactly: the test fails if
        // this warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "action failed: disk on fire");
        // The unreachable `co_return` makes the lambda a coroutine, so the exception is carried by
        // its task. Without it the lambda would be a plain function that throws straight into its
        // caller.
        QVERIFY(state.run([]() -> QCoro::Task<> {
            throw std::runtime_error("disk on fire");
            co_return;
        }));
        // A failure must free the state as well, or the button would stay blocked.
        QVERIFY(!state.busy());
    }

    void searchPickerSuggestions()
    {
        SuggestionFilter filter;
        filter.setSuggestions({u"Sugar 1kg"_s, u"Rice 5kg"_s, u"Brown sugar"_s, u"Salt 1kg"_s});
        // Without a query nothing is suggested, but that does not count as a failed search.
        QVERIFY(filter.matches().isEmpty());
        QVERIFY(!filter.noMatch());

        // Case is ignored and the query may stand anywhere in the text, so "SUG" finds both
        // sugars, in the order they were given.
        filter.setQuery(u"SUG"_s);
        QCOMPARE(filter.matches(), (QStringList{u"Sugar 1kg"_s, u"Brown sugar"_s}));
        filter.setQuery(u"tea"_s);
        QVERIFY(filter.matches().isEmpty());
        // Set only now that a query is present and finds nothing.
        QVERIFY(filter.noMatch());
    }
};

QTEST_GUILESS_MAIN(TestFormKit)
#include "tst_formkit.moc"
