// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/breakpointvalue.h"
#include "client/kit/busystate.h"
#include "client/kit/fieldvalidator.h"
#include "client/kit/form.h"
#include "client/kit/suggestionfilter.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;

// Lets a validator travel by value through a test data column and `QFETCH`.
Q_DECLARE_METATYPE(FieldValidator)

// A form with two checked fields and one free one whose sending the test decides.
class ProbeForm : public Form
{
public:
    // The three ways sending can end: true, false or an exception.
    enum class Outcome { succeed, refuse, raise };

    ProbeForm()
    {
        addField(password);
        addField(email);
        addField(note);
    }

    // Three rules in order, so that one text can break several and the test can see which message
    // wins. `maxLength()` without an argument means 15, as the rows below show.
    FormField password{{FieldValidator::required(QStringLiteral("Password required")), FieldValidator::minLength(8),
                        FieldValidator::maxLength()}};
    FormField email{{FieldValidator::email()}};
    FormField note;
    Outcome outcome = Outcome::succeed;
    int sends = 0;

protected:
    QCoro::Task<bool> send() override
    {
        ++sends;
        // Suspending here keeps the sending unfinished when `submit()` returns, so a test can see
        // `busy()` and press again meanwhile. It ends only when the event loop runs.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        // Thrown after the pause, so the error comes out of a resumed coroutine and not directly
        // out of the `submit()` call.
        if (outcome == Outcome::raise)
            throw std::runtime_error("the server went away");
        co_return outcome == Outcome::succeed;
    }
};

Q_DECLARE_METATYPE(ProbeForm::Outcome)

class TestFormKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a rule and a text with the expected message; an empty message means the text
    // is accepted.
    void validators_data()
    {
        QTest::addColumn<FieldValidator>("validator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");

        const auto required = FieldValidator::required(u"Password required"_s);
        QTest::addRow("required: text") << required << u"x"_s << QString();
        QTest::addRow("required: empty") << required << QString() << u"Password required"_s;
        QTest::addRow("required: spaces only") << required << u"   "_s << u"Password required"_s;

        const auto min8 = FieldValidator::minLength(8);
        QTest::addRow("min 8: eight") << min8 << u"12345678"_s << QString();
        // Ten characters as typed but seven once trimmed, so counting the raw text would wrongly
        // pass it.
        QTest::addRow("min 8: seven after trimming") << min8 << u" 1234567  "_s << u"Must be at least 8 characters"_s;

        const auto max15 = FieldValidator::maxLength();
        QTest::addRow("max 15: fifteen") << max15 << u"123456789012345"_s << QString();
        // Nineteen characters as typed, fifteen once trimmed: the limit applies to the trimmed
        // text.
        QTest::addRow("max 15: spaces do not count") << max15 << u"  123456789012345  "_s << QString();
        QTest::addRow("max 15: sixteen") << max15 << u"1234567890123456"_s << u"Must not exceed 15 characters"_s;

        const auto email = FieldValidator::email();
        const QString badEmail = u"Enter a valid email"_s;
        QTest::addRow("email: plain") << email << u"head@demo.example"_s << QString();
        QTest::addRow("email: padded") << email << u"  a@b.c "_s << QString();
        QTest::addRow("email: empty") << email << QString() << badEmail;
        // The dot before the at-sign must not count as the one required after it.
        QTest::addRow("email: no dot after the at-sign") << email << u"a.b@example"_s << badEmail;
        QTest::addRow("email: starts with the at-sign") << email << u"@demo.example"_s << badEmail;
        QTest::addRow("email: no at-sign") << email << u"demo.example"_s << badEmail;

        const auto number = FieldValidator::number();
        const QString notNumber = u"Only numbers are allowed"_s;
        QTest::addRow("number: whole") << number << u"120"_s << QString();
        QTest::addRow("number: decimal point") << number << u"12.50"_s << QString();
        // Trimmed, this is empty, and the rule refuses it, whereas `NumberField::acceptsInput`
        // lets a field be empty while it is edited.
        QTest::addRow("number: empty") << number << u" "_s << notNumber;
        QTest::addRow("number: thousands separator") << number << u"1,000"_s << notNumber;
        QTest::addRow("number: leading point") << number << u".5"_s << notNumber;
        QTest::addRow("number: letters") << number << u"12kg"_s << notNumber;
        QTest::addRow("number: negative") << number << u"-3"_s << notNumber;
        // Unicode classes these as decimal digits, yet only 0 to 9 may pass.
        QTest::addRow("number: non-ASCII digits") << number << u"\u0661\u0662"_s << notNumber;
    }

    void validators()
    {
        QFETCH(FieldValidator, validator);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // `check` gives no value for an accepted text; that is mapped to the empty string so one
        // column covers both results.
        QCOMPARE(validator.check(text).value_or(QString()), error);
    }

    void formRunsEveryFieldFirstErrorWins()
    {
        ProbeForm form;
        QSignalSpy validChanged(&form, &Form::validChanged);
        QVERIFY(!form.valid());

        // Both fields must report their errors from one submit: the check may not stop at the
        // first bad field.
        form.submit();
        QCOMPARE(form.password.error(), u"Password required"_s);
        QCOMPARE(form.email.error(), u"Enter a valid email"_s);
        QCOMPARE(form.sends, 0);

        // Five characters: passes the first rule and fails the second, so the message has to
        // change from the one above.
        form.password.setText(u"short"_s);
        form.email.setText(u"a@b.c"_s);
        form.submit();
        QCOMPARE(form.password.error(), u"Must be at least 8 characters"_s);
        QVERIFY(form.email.error().isEmpty());
        QCOMPARE(form.sends, 0);

        form.password.setText(u"long enough"_s);
        QVERIFY(form.valid());
        // Three texts were set, but validity turned true only with the last. The signal therefore
        // has to come also when the answer stays the same; the lower bound leaves room for further
        // signals.
        QVERIFY(validChanged.count() >= 3);
        form.submit();
        QVERIFY(form.password.error().isEmpty());
        QTRY_COMPARE(form.sends, 1);
    }

    // However sending ends (a refusal, a thrown error), the form is ready again.
    void busyAlwaysEnds_data()
    {
        // `submitted` is how often the form's signal of that name is expected: once after a
        // success, not at all after a refusal or an error.
        QTest::addColumn<ProbeForm::Outcome>("outcome");
        QTest::addColumn<int>("submitted");
        QTest::addRow("succeeds") << ProbeForm::Outcome::succeed << 1;
        QTest::addRow("refused") << ProbeForm::Outcome::refuse << 0;
        QTest::addRow("throws") << ProbeForm::Outcome::raise << 0;
    }

    void busyAlwaysEnds()
    {
        QFETCH(ProbeForm::Outcome, outcome);
        QFETCH(int, submitted);
        ProbeForm form;
        form.outcome = outcome;
        form.password.setText(u"long enough"_s);
        form.email.setText(u"a@b.c"_s);
        QSignalSpy done(&form, &Form::submitted);
        form.submit();
        // Checked without running the event loop: the form must be busy as soon as `submit()`
        // returns.
        QVERIFY(form.busy());
        form.submit(); // a second press while sending does nothing
        QTRY_VERIFY(!form.busy());
        // One sending for two presses, in every row; only the count of `submitted` depends on the
        // outcome.
        QCOMPARE(form.sends, 1);
        QCOMPARE(done.count(), submitted);
        // Submitting again with the same texts shows that the form is usable, not merely that the
        // flag was cleared.
        form.submit();
        QTRY_COMPARE(form.sends, 2);
    }

    void fieldKnowsWhetherTheUserChangedIt()
    {
        FormField field;
        // `reset` sets the text the field starts from, so it does not count as a change by the
        // user.
        field.reset(u"Bole"_s);
        QVERIFY(!field.edited());
        // Setting the same text again is no edit.
        field.setText(u"Bole"_s);
        QVERIFY(!field.edited());
        field.setText(QString());
        QVERIFY(field.edited());
        field.setText(u"Bole"_s);
        QVERIFY(field.edited()); // once changed, it stays changed until the form starts again
        // Without an argument the field starts again from the empty text.
        field.reset();
        QVERIFY(!field.edited());
        QVERIFY(field.text().isEmpty());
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
        // A breakpoint includes its own width: 639 still gives the default and 640 gives the first
        // value.
        QTest::addRow("640") << 640.0 << 1 << 1 << 0 << 0;
        QTest::addRow("767") << 767.0 << 1 << 1 << 0 << 0;
        // A value carries on upwards until a larger breakpoint has its own. At 768 the full set
        // gives 2, while the set with only a value for 640 stays at 1.
        QTest::addRow("768") << 768.0 << 2 << 1 << 2 << 0;
        QTest::addRow("1023") << 1023.0 << 2 << 1 << 2 << 0;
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
        // `nullopt` skips a breakpoint: at 700 this gives the default 0, since 640 has no value,
        // and from 768 on it gives 2.
        QCOMPARE(breakpointValue<int>(width, 0, std::nullopt, 2), only768);
        QCOMPARE(breakpointValue<int>(width, 0, std::nullopt, std::nullopt, 3), only1024);

        // The QML type must follow the same rule. Only the value for 768 is set, so it is compared
        // with that column.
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
        auto action = [&]() -> QCoro::Task<> {
            ++runs;
            // The action hangs until the gate is renamed, so the test decides when it ends and
            // needs no timer. The locals it captures by reference have to live until then.
            co_await qCoro(&gate, &QObject::objectNameChanged);
        };

        QVERIFY(state.run(action));
        QVERIFY(state.busy());
        // The refusal is reported by the return value, and the action is not called: `runs` stays
        // at 1.
        QVERIFY(!state.run(action)); // a second press while the first runs
        QCOMPARE(runs, 1);

        gate.setObjectName(u"done"_s);
        QTRY_VERIFY(!state.busy());
        QCOMPARE(runs, 1);
        // An action that never suspends is finished when `run` returns, so the state must already
        // be free, with no event loop in between.
        QVERIFY(state.run([]() -> QCoro::Task<> { co_return; }));
        QVERIFY(!state.busy());
    }

    void busyButtonSurvivesAFailingAction()
    {
        // The failure is logged under the kit's own category, where a developer filters for it.
        using Logged = std::pair<QByteArray, QString>;
        // Static because a message handler is a plain function pointer and cannot capture; it
        // outlives the test, hence the clearing.
        static QList<Logged> logged;
        logged.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (type == QtWarningMsg)
                    logged.append({context.category, message});
            });
        BusyState state;
        const bool started = state.run([]() -> QCoro::Task<> {
            throw std::runtime_error("disk on fire");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call itself and not be carried by the task.
            co_return;
        });
        // Restored before the checks, since a failing check returns at once and would leave the
        // handler in place for later tests.
        qInstallMessageHandler(previous);
        QVERIFY(started);
        QVERIFY(!state.busy());
        // Compares the whole list, so a second warning would fail the test too.
        QCOMPARE(logged, QList<Logged>{Logged("ovra.kit", u"action failed: disk on fire"_s)});
    }

    void searchPickerSuggestions()
    {
        SuggestionFilter filter;
        filter.setSuggestions({u"Sugar 1kg"_s, u"Rice 5kg"_s, u"Brown sugar"_s, u"Salt 1kg"_s});
        QVERIFY(filter.matches().isEmpty());
        // No matches and nothing typed is not "no match": the picker has no reason to say anything
        // yet.
        QVERIFY(!filter.noMatch());

        // Upper case against mixed and lower case: "Sugar 1kg" matches at its start, "Brown sugar"
        // inside.
        filter.setQuery(u"SUG"_s);
        QCOMPARE(filter.matches(), (QStringList{u"Sugar 1kg"_s, u"Brown sugar"_s}));
        filter.setQuery(u"tea"_s);
        QVERIFY(filter.matches().isEmpty());
        QVERIFY(filter.noMatch());
    }
};

// No window is needed, but the core application this creates provides the event loop that the
// pauses and `QTRY` checks run on.
QTEST_GUILESS_MAIN(TestFormKit)
#include "tst_formkit.moc"
