// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/cachestore.h"
#include "client/storage/settingscontroller.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {
// Checks the settings controller against a real store on disk. A test opens a store in its own
// temporary folder, drives a controller through its coroutine calls and compares what the
// controller holds with what the store holds. wait() runs a task to its end and hands back its
// result, so the steps of a test stay in order. A restart is played by a second controller on the
// same store. For the two data-driven tests Qt Test runs the function ending in _data first, then
// the slot once per row.
template<typename T> T wait(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

/// A store on a temporary folder, opened, and a way to start "the next run" on the same file.
struct Fixture
{
    QTemporaryDir dir;
    // Declared after dir because its initialiser needs the path; members are destroyed in reverse,
    // so the store goes before the folder is removed.
    CacheStore store{dir.path()};
    Fixture() { QCoro::waitFor(store.open()); }

    QJsonValue stored(const QString &key) { return wait(store.read(key)); }
    void put(const QString &key, const QJsonValue &value) { wait(store.write(key, value)); }
};
} // namespace

class TestSettingsController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFreshStoreGivesTheDefaults()
    {
        Fixture f;
        // The second argument answers whether the platform is dark; fixing it keeps the result
        // independent of the machine that runs the test.
        SettingsController settings(f.store, [] { return false; });
        wait(settings.load());
        QCOMPARE(settings.themeMode().value(), ThemeModes::System);
        QCOMPARE(settings.primaryColor().value().name(), u"blue"_s);
        QCOMPARE(settings.primaryColorValue(), QColor(u"#0084FF"_s));
        QCOMPARE(settings.bulkSales().value(), false);
        QCOMPARE(settings.calender().value(), Calender::ec);
        QCOMPARE(settings.online().value(), false);
    }

    void loadsWhatIsStored_data()
    {
        QTest::addColumn<QJsonValue>("theme");
        QTest::addColumn<QJsonValue>("color");
        QTest::addColumn<QJsonValue>("bulk");
        QTest::addColumn<ThemeModes>("expectedTheme");
        QTest::addColumn<QString>("expectedColor");
        QTest::addColumn<bool>("expectedBulk");
        QTest::addRow("as stored") << QJsonValue(u"dark"_s) << QJsonValue(u"teal"_s) << QJsonValue(true)
                                   << ThemeModes::Dark << u"teal"_s << true;
        QTest::addRow("light, last of the palette") << QJsonValue(u"light"_s) << QJsonValue(u"yellow"_s)
                                                    << QJsonValue(false) << ThemeModes::Light << u"yellow"_s << false;
        // Stored names are matched exactly, so "Dark" is not "dark" and the theme falls back to
        // System, while the colour and the switch beside it still load.
        QTest::addRow("capitalised theme is system") << QJsonValue(u"Dark"_s) << QJsonValue(u"pink"_s)
                                                     << QJsonValue(true) << ThemeModes::System << u"pink"_s << true;
        QTest::addRow("unknown colour is blue") << QJsonValue(u"system"_s) << QJsonValue(u"orange"_s)
                                                << QJsonValue(false) << ThemeModes::System << u"blue"_s << false;
        // None of the three values is converted: the number, the object and the string "true" each
        // leave their setting at its default, so bulk stays false.
        QTest::addRow("wrong types keep the defaults")
            << QJsonValue(1) << QJsonValue(QJsonObject{}) << QJsonValue(u"true"_s) << ThemeModes::System << u"blue"_s
            << false;
    }

    void loadsWhatIsStored()
    {
        QFETCH(QJsonValue, theme);
        QFETCH(QJsonValue, color);
        QFETCH(QJsonValue, bulk);
        QFETCH(ThemeModes, expectedTheme);
        QFETCH(QString, expectedColor);
        QFETCH(bool, expectedBulk);
        Fixture f;
        f.put(u"settings"_s, QJsonObject{{u"theme"_s, theme}, {u"primaryColor"_s, color}, {u"bulk_sales"_s, bulk}});
        SettingsController settings(f.store, [] { return false; });
        wait(settings.load());
        QCOMPARE(settings.themeMode().value(), expectedTheme);
        QCOMPARE(settings.primaryColorName(), expectedColor);
        QCOMPARE(settings.bulkSalesValue(), expectedBulk);
    }

    void aChosenColourSurvivesARestart()
    {
        Fixture f;
        {
            SettingsController settings(f.store);
            QSignalSpy changed(&settings, &SettingsController::primaryColorChanged);
            wait(settings.setPrimaryColor(u"teal"_s));
            QCOMPARE(changed.count(), 1);
            QCOMPARE(f.stored(u"settings.primaryColor"_s).toString(), u"teal"_s);
        }
        // The first controller is gone at the end of the inner block, so the colour can only come
        // from the store, through load().
        SettingsController nextRun(f.store);
        wait(nextRun.load());
        QCOMPARE(nextRun.primaryColorValue(), QColor(u"#009688"_s));
        QCOMPARE(nextRun.primaryColor().value().shade(900), QColor(u"#004D40"_s));
    }

    void aColourOutsideThePaletteChangesNothing()
    {
        Fixture f;
        SettingsController settings(f.store);
        // Set before the spy exists, so the count covers just the two refused calls. Purple is not
        // the default, so a refusal that reset the colour would show.
        wait(settings.setPrimaryColor(u"purple"_s));
        QSignalSpy changed(&settings, &SettingsController::primaryColorChanged);
        wait(settings.setPrimaryColor(u"Purple"_s));
        wait(settings.setPrimaryColor(u"orange"_s));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(settings.primaryColorName(), u"purple"_s);
        QCOMPARE(f.stored(u"settings.primaryColor"_s).toString(), u"purple"_s);
    }

    // The listener reads the store at the moment it is told of Dark. Were listeners told before
    // the write, it would find no "dark" there and the comparison would fail.
    void theStoreHoldsTheValueBeforeListenersHearOfIt()
    {
        Fixture f;
        SettingsController settings(f.store);
        QJsonValue seenInStore;
        auto subscription = settings.themeMode().subscribe([&](ThemeModes mode) {
            if (mode == ThemeModes::Dark)
                seenInStore = f.stored(u"settings.theme"_s);
        });
        wait(settings.setThemeMode(ThemeModes::Dark));
        QCOMPARE(seenInStore.toString(), u"dark"_s);
    }

    // The order is not that of the enumeration (Light, Dark, System): from Light the three steps
    // give System, Dark and Light again, which closes the circle.
    void cyclesLightSystemDark()
    {
        Fixture f;
        SettingsController settings(f.store);
        wait(settings.setThemeMode(ThemeModes::Light));
        QList<ThemeModes> seen;
        for (int i = 0; i < 3; ++i) {
            wait(settings.cycleThemeMode());
            seen.append(settings.themeMode().value());
        }
        QCOMPARE(seen, QList<ThemeModes>({ThemeModes::System, ThemeModes::Dark, ThemeModes::Light}));
        QCOMPARE(f.stored(u"settings.theme"_s).toString(), u"light"_s);
    }

    void toggleGoesByTheStoredSwitch()
    {
        Fixture f;
        SettingsController settings(f.store);
        wait(settings.toggleBulkSales());
        QCOMPARE(settings.bulkSalesValue(), true);
        wait(settings.toggleBulkSales());
        QCOMPARE(settings.bulkSalesValue(), false);
        // Comparing JSON values tells a stored false from a missing one, which toBool() would turn
        // into false as well.
        QCOMPARE(f.stored(u"settings.bulk_sales"_s), QJsonValue(false));

        // Another screen turned it on in the store; memory still says off.
        f.put(u"settings.bulk_sales"_s, true);
        QCOMPARE(wait(settings.readBulkSales()), true);
        // Flipping the stored on gives off. Flipping the remembered off would have given on, so
        // the two ways part here.
        wait(settings.toggleBulkSales());
        QCOMPARE(settings.bulkSalesValue(), false);
        QCOMPARE(f.stored(u"settings.bulk_sales"_s), QJsonValue(false));
    }

    void themeDependentChoice_data()
    {
        QTest::addColumn<ThemeModes>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("withSystemValue");
        QTest::addColumn<QString>("expected");
        // In this row and the next the platform says the opposite of the chosen mode, so they pass
        // only if an explicit choice beats the platform.
        QTest::addRow("dark") << ThemeModes::Dark << false << true << u"D"_s;
        QTest::addRow("light") << ThemeModes::Light << true << true << u"L"_s;
        QTest::addRow("system with its own value") << ThemeModes::System << true << true << u"S"_s;
        QTest::addRow("system on a dark platform") << ThemeModes::System << true << false << u"D"_s;
        QTest::addRow("system on a light platform") << ThemeModes::System << false << false << u"L"_s;
    }

    void themeDependentChoice()
    {
        QFETCH(ThemeModes, mode);
        QFETCH(bool, systemDark);
        QFETCH(bool, withSystemValue);
        QFETCH(QString, expected);
        Fixture f;
        SettingsController settings(f.store, [=] { return systemDark; });
        wait(settings.setThemeMode(mode));
        const auto system = withSystemValue ? std::optional(u"S"_s) : std::nullopt;
        QCOMPARE(settings.themeDependent(u"D"_s, u"L"_s, system), expected);
        // An expected S tells nothing about darkness, so there the platform's answer decides: the
        // row with S has systemDark true, and isDark() must be true.
        QCOMPARE(settings.isDark(), expected == u"D"_s || (expected == u"S"_s && systemDark));
    }

    void rebuildSettingsNameEveryChoice()
    {
        Fixture f;
        SettingsController settings(f.store);
        wait(settings.setThemeMode(ThemeModes::Dark));
        wait(settings.setPrimaryColor(u"lime"_s));
        settings.setCalender(Calender::gc);
        // QJsonObject keeps its keys sorted, so the text does not depend on the order in which the
        // settings were set.
        QCOMPARE(QJsonDocument(settings.rebuildSettings()).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"calender":"gc","primaryColor":"lime","theme":"dark"})"));
    }
};

// Creates a QCoreApplication, which gives waitFor() its event loop without needing a display.
QTEST_GUILESS_MAIN(TestSettingsController)
#include "tst_settingscontroller.moc"
