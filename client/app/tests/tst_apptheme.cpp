// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/apptheme.h"
#include "client/storage/cachestore.h"
#include "client/storage/settingscontroller.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

// Checks the colours that the theme derives from the stored settings and the platform's dark flag.
// Each test builds a cache in a temporary folder, settings over that cache and a theme over those
// settings. It then changes a setting, waits for the change to finish and reads the theme. One
// test compares rows of expected colours, the other counts change signals.
class TestAppTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void themeColours_data()
    {
        QTest::addColumn<ThemeModes>("mode");
        QTest::addColumn<bool>("platformDark");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("error");
        QTest::addColumn<QColor>("textOnError");
        QTest::addColumn<QColor>("surface");
        QTest::addColumn<QColor>("textOnSurface");
        const QColor white(Qt::white), black(Qt::black);
        // In the two rows with an explicit mode the platform flag says the opposite, so they pass
        // only if the mode wins over the platform. The two System rows follow the flag.
        QTest::addRow("light") << ThemeModes::Light << true << false << QColor(u"#B00020"_s) << white << white << black;
        QTest::addRow("dark") << ThemeModes::Dark << false << true << QColor(u"#CF6679"_s) << black
                              << QColor(u"#121212"_s) << white;
        QTest::addRow("system on a dark platform")
            << ThemeModes::System << true << true << QColor(u"#CF6679"_s) << black << QColor(u"#121212"_s) << white;
        QTest::addRow("system on a light platform")
            << ThemeModes::System << false << false << QColor(u"#B00020"_s) << white << white << black;
    }

    void themeColours()
    {
        QFETCH(ThemeModes, mode);
        QFETCH(bool, platformDark);
        QFETCH(bool, dark);
        QFETCH(QColor, error);
        QFETCH(QColor, textOnError);
        QFETCH(QColor, surface);
        QFETCH(QColor, textOnSurface);
        QTemporaryDir dir;
        CacheStore cache(dir.path());
        // Takes the place of asking the real platform, so the row alone decides the answer.
        SettingsController settings(cache, [=] { return platformDark; });
        AppTheme theme(settings);
        QCoro::waitFor(settings.setThemeMode(mode));

        QCOMPARE(theme.isDark(), dark);
        QCOMPARE(theme.error(), error);
        QCOMPARE(theme.textOnError(), textOnError);
        QCOMPARE(theme.surface(), surface);
        QCOMPARE(theme.textOnSurface(), textOnSurface);
        QCOMPARE(theme.tintLogo(), !dark);
        // The same in both themes:
        QCOMPARE(theme.primary(), QColor(u"#0084FF"_s));
        QCOMPARE(theme.textOnPrimary(), QColor(Qt::white));
        QCOMPARE(theme.secondary(), QColor(u"#03DAC6"_s));
        QCOMPARE(theme.textOnSecondary(), QColor(Qt::black));
        QCOMPARE(theme.fontFamily(), u"ovra"_s);
    }

    void rebuildsWhenThePrimaryColourOrModeChanges()
    {
        QTemporaryDir dir;
        CacheStore cache(dir.path());
        // The platform stays light here, so a dark theme can only come from the setting.
        SettingsController settings(cache, [] { return false; });
        AppTheme theme(settings);
        // Attached after the theme is built, so only later changes are counted.
        QSignalSpy changed(&theme, &AppTheme::changed);

        QCoro::waitFor(settings.setPrimaryColor(u"pink"_s));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(theme.primary(), QColor(u"#E91E63"_s));
        QCOMPARE(theme.primaryShades().first(), QColor(u"#FCE4EC"_s));

        QCoro::waitFor(settings.setThemeMode(ThemeModes::Dark));
        // The count is cumulative: one signal for the colour, one for the mode.
        QCOMPARE(changed.count(), 2);
        QVERIFY(theme.isDark());

        QCoro::waitFor(settings.setThemeMode(ThemeModes::Dark)); // nothing to rebuild
        QCOMPARE(changed.count(), 2);
    }
};

// No window is shown, and QColor works without a GUI application.
QTEST_GUILESS_MAIN(TestAppTheme)
#include "tst_apptheme.moc"
