// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"
#include "client/storage/interfacelanguage.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A text of the drawer, which the Amharic catalogue has from its first version on.
QString settingsText()
{
    // The lookup runs on each call against the translators installed at that moment and returns
    // the source text "Settings" when none has an entry. The result therefore shows whether the
    // Amharic catalogue is in place.
    return QCoreApplication::translate("NavDrawer", "Settings");
}
} // namespace

// Checks that one choice of language moves the kept code, the installed catalogue, the date
// options and the QML bindings together, and that a refused choice moves none of what is checked.
// The catalogue and the date options are shared by the whole process, so the tests rely on an
// instance undoing its effect when it is destroyed.
class TestInterfaceLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aChoiceAppliesAtOnceAndOutlivesTheInstance()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"language.conf"_s);
        {
            InterfaceLanguage language(file);
            language.load();
            QCOMPARE(language.language(), FormatLanguage::en);
            QCOMPARE(settingsText(), u"Settings"_s);
            QSignalSpy changed(&language, &InterfaceLanguage::languageChanged);
            language.choose(u"am"_s);
            QCOMPARE(changed.count(), 1);
            QCOMPARE(language.code(), u"am"_s);
            QCOMPARE(language.index(), 1);
            QCOMPARE(InterfaceLanguage::current(), FormatLanguage::am);
            QCOMPARE(settingsText(), u"ቅንብሮች"_s);
            QCOMPARE(CurrentDateOptions::value().language, FormatLanguage::am);
        }
        // Destroying the instance puts the shared date options back to English, while the file
        // still holds "am" for the next instance.
        QCOMPARE(CurrentDateOptions::value().language, FormatLanguage::en);
        // Gone with its instance: the catalogue is removed again.
        QCOMPARE(settingsText(), u"Settings"_s);

        // The next run starts in the kept language; English again is kept too.
        InterfaceLanguage next(file);
        next.load();
        QCOMPARE(next.language(), FormatLanguage::am);
        QCOMPARE(settingsText(), u"ቅንብሮች"_s);
        next.chooseIndex(0);
        QCOMPARE(next.language(), FormatLanguage::en);
        QCOMPARE(settingsText(), u"Settings"_s);
        InterfaceLanguage third(file);
        // English is also the result with an empty file, but here the file held "am" before. Had
        // chooseIndex(0) not been written, this load would give Amharic.
        third.load();
        QCOMPARE(third.language(), FormatLanguage::en);
    }

    // Each row is one run of the test below; the empty string stands for a file that was never
    // written.
    void choicesNotOfferedChangeNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing kept") << QString();
        QTest::newRow("no catalogue") << u"ti"_s;
        QTest::newRow("not a language") << u"klingon"_s;
    }
    void choicesNotOfferedChangeNothing()
    {
        QFETCH(QString, stored);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"language.conf"_s);
        if (!stored.isEmpty())
            QSettings(file, QSettings::IniFormat).setValue(u"interface/language"_s, stored);
        InterfaceLanguage language(file);
        language.load();
        QCOMPARE(language.language(), FormatLanguage::en);
        QSignalSpy changed(&language, &InterfaceLanguage::languageChanged);
        // The same text is tried twice, first from the file through load() and now as a direct
        // choice. The spy was created after load(), so it counts signals from the choices alone.
        language.choose(stored);
        // Valid indexes end at size() - 1, so this is the first one past the end.
        language.chooseIndex(InterfaceLanguage::offered().size());
        QVERIFY(!language.setLanguage(FormatLanguage::om));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(language.code(), u"en"_s);
    }

    void theEnginesRetranslateTheirBindings()
    {
        QTemporaryDir dir;
        InterfaceLanguage language(dir.filePath(u"language.conf"_s));
        // Held by pointer so that the engine can be destroyed while the language object lives on.
        auto engine = std::make_unique<QQmlEngine>();
        language.addEngine(*engine);
        QQmlComponent component(engine.get());
        // qsTranslate names the context itself, so the binding finds the same entry as
        // settingsText(); qsTr would take its context from the file name, Probe.
        component.setData("import QtQml\nQtObject { property string text: qsTranslate(\"NavDrawer\", \"Settings\") }",
                          QUrl(u"qrc:/Probe.qml"_s));
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        language.choose(u"am"_s);
        QCOMPARE(probe->property("text").toString(), u"ቅንብሮች"_s);
        // An engine that is gone is left out.
        probe.reset();
        // The object created by the engine goes before the engine itself. The choice that follows
        // then runs with no engine left to retranslate.
        engine.reset();
        language.choose(u"en"_s);
        QCOMPARE(language.code(), u"en"_s);
    }
};

QTEST_MAIN(TestInterfaceLanguage)
#include "tst_interfacelanguage.moc"
