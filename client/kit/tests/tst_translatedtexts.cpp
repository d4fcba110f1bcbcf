// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/fieldvalidator.h"
#include "client/kit/languagewatch.h"
#include "client/kit/liststatus.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
/// A catalogue that knows every text: it writes the context before the source, so a test
/// sees both which text was looked up and where.
class TaggingTranslator : public QTranslator
{
public:
    // A QTranslator with no catalogue loaded counts as empty, and installTranslator sends no
    // language change event for an empty one, so without this override nothing would hear of the
    // switch.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // The context is filled into the prefix before the source is appended, so a place marker
        // such as %1 in the source itself is left for the caller to fill.
        return u"<%1>"_s.arg(QString::fromUtf8(context)) + QString::fromUtf8(source);
    }
};
} // namespace

/// The kit's texts are made in the language of the moment, and say when it changes.
class TestTranslatedTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, even one that failed halfway, so the next starts in
    // English. Removing a translator that is not installed does no harm.
    void cleanup() { QCoreApplication::removeTranslator(&m_translator); }

    void listLinesFollowTheLanguage()
    {
        ListStatus::Facts unreachable;
        unreachable.failed = true;
        ListStatus failed;
        failed.update(unreachable, QString());
        ListStatus::Facts searched;
        searched.hasValue = true;
        searched.total = 3;
        searched.search = u"tef"_s;
        ListStatus noMatch(u"sale"_s);
        noMatch.update(searched, QString());
        ListStatus::Facts none;
        none.hasValue = true;
        ListStatus empty;
        // The text is handed over as a function, so it can be made again after a language change;
        // its lookup uses the context "Caller", not "ListStatus".
        empty.updateTranslated(none, [] { return QCoreApplication::translate("Caller", "No sales on this day"); });
        ListStatus loading;
        // The spies come after the updates above, so they count only what the language changes
        // cause.
        QSignalSpy failedChanged(&failed, &ListStatus::changed);
        QSignalSpy emptyChanged(&empty, &ListStatus::changed);
        QSignalSpy loadingChanged(&loading, &ListStatus::changed);

        QCOMPARE(failed.text(), u"Error Occured!"_s);
        QCOMPARE(noMatch.text(), u"No sale matches 'tef'"_s);
        QCOMPARE(empty.text(), u"No sales on this day"_s);

        QCoreApplication::installTranslator(&m_translator);
        QCOMPARE(failedChanged.count(), 1);
        QCOMPARE(emptyChanged.count(), 1);
        QCOMPARE(loadingChanged.count(), 0); // says nothing in any language
        QCOMPARE(failed.text(), u"<ListStatus>Error Occured!"_s);
        // The tag appears twice because the sentence and the noun "sale" are looked up separately;
        // the search text is put in as typed.
        QCOMPARE(noMatch.text(), u"<ListStatus>No <ListStatus>sale matches 'tef'"_s);
        QCOMPARE(empty.text(), u"<Caller>No sales on this day"_s);

        QCoreApplication::removeTranslator(&m_translator);
        // Going back to English is a language change too, hence one signal more.
        QCOMPARE(failedChanged.count(), 2);
        QCOMPARE(failed.text(), u"Error Occured!"_s);
    }

    // Each row gives a validator, a text it must refuse, and the error expected before and after
    // the translator is installed.
    void fieldErrorsAreMadeWhenChecked_data()
    {
        QTest::addColumn<FieldValidator>("validator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("translated");
        // A message handed in as a finished QString is not looked up, so both columns are the
        // same.
        QTest::newRow("as handed in") << FieldValidator::required(u"Name is required"_s) << QString()
                                      << u"Name is required"_s << u"Name is required"_s;
        // QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged; the lookup
        // happens in the check. The two spaces show that a blank text counts as missing.
        QTest::newRow("marked by its form")
            << FieldValidator::required("LoginForm", QT_TRANSLATE_NOOP("LoginForm", "Password required")) << u"  "_s
            << u"Password required"_s << u"<LoginForm>Password required"_s;
        QTest::newRow("the plain rule") << FieldValidator::required() << QString() << u"required"_s
                                        << u"<FieldValidator>required"_s;
        // Three characters against a minimum of four, and the number is filled in after the
        // lookup.
        QTest::newRow("a limit") << FieldValidator::minLength(4) << u"abc"_s << u"Must be at least 4 characters"_s
                                 << u"<FieldValidator>Must be at least 4 characters"_s;
        QTest::newRow("email") << FieldValidator::email() << u"a@b"_s << u"Enter a valid email"_s
                               << u"<FieldValidator>Enter a valid email"_s;
    }

    void fieldErrorsAreMadeWhenChecked()
    {
        QFETCH(FieldValidator, validator);
        QFETCH(QString, text);
        QFETCH(QString, english);
        QFETCH(QString, translated);
        QCOMPARE(validator.check(text), english);
        QCoreApplication::installTranslator(&m_translator);
        // The same validator object is checked again, so the message has to be made at each check
        // and not kept from construction.
        QCOMPARE(validator.check(text), translated);
    }

    void theWatchHearsEveryChangeWhileTheReceiverLives()
    {
        QSignalSpy changes(&LanguageWatch::instance(), &LanguageWatch::changed);
        int heard = 0;
        auto receiver = std::make_unique<QObject>();
        LanguageWatch::follow(receiver.get(), [&heard] { ++heard; });
        QCoreApplication::installTranslator(&m_translator);
        QCoreApplication::removeTranslator(&m_translator);
        receiver.reset();
        QCoreApplication::installTranslator(&m_translator);
        // Install, remove and install again are three changes; the receiver was destroyed before
        // the third, so its function ran only twice.
        QCOMPARE(changes.count(), 3);
        QCOMPARE(heard, 2);
    }

private:
    // Installing does not hand over ownership, so the translator is kept here, where it outlives
    // every test that installs it.
    TaggingTranslator m_translator;
};

QTEST_GUILESS_MAIN(TestTranslatedTexts)
#include "tst_translatedtexts.moc"
