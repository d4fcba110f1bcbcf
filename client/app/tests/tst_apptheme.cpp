// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/apptheme.h"
#include "storage/cachestore.h"
#include "storage/settingscontroller.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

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
        QTest::addRow("light") << ThemeModes::light << true << false << QColor(u"#B00020"_s) << white << white << black;
        QTest::addRow("dark") << ThemeModes::dark << false << true << QColor(u"#CF6679"_s) << black
                              << QColor(u"#121212"_s) << white;
        QTest::addRow("system on a dark platform")
            << ThemeModes::system << true << true << QColor(u"#CF6679"_s) << black << QColor(u"#121212"_s) << white;
        QTest::addRow("system on a light platform")
            << ThemeModes::system << false << false << QColor(u"#B00020"_s) << white << white << black;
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
        SettingsController settings(cache, [] { return false; });
        AppTheme theme(settings);
        QSignalSpy changed(&theme, &AppTheme::changed);

        QCoro::waitFor(settings.setPrimaryColor(u"pink"_s));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(theme.primary(), QColor(u"#E91E63"_s));
        QCOMPARE(theme.primaryShades().first(), QColor(u"#FCE4EC"_s));

        QCoro::waitFor(settings.setThemeMode(ThemeModes::dark));
        QCOMPARE(changed.count(), 2);
        QVERIFY(theme.isDark());

        QCoro::waitFor(settings.setThemeMode(ThemeModes::dark)); // nothing to rebuild
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestAppTheme)
#include "tst_apptheme.moc"
