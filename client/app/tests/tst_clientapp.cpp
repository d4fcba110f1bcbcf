// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Starts the whole client and checks what it shows: the first run on an empty home, the refusal to
// start without a documents folder, and the look in each theme and primary colour. Starting is a
// coroutine, so each test waits for its result before asking for the window. The style and fonts
// are set once for the process, before any client exists. Helpers name a folder for the pictures
// and count pixels close to a colour, which is how the logo is found in a picture.
QString artifactsFolder()
{
    const QString configured = qEnvironmentVariable("OVRA_TEST_ARTIFACTS");
    const QString folder = QDir(configured.isEmpty() ? QDir::tempPath() : configured).filePath(u"ovra-screenshots"_s);
    // Succeeds too when the folder is already there, so each data row can ask for it again.
    QDir().mkpath(folder);
    return folder;
}

/// Pixels within a small distance of `color`, to find the logo in its colour.
int pixelsNear(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up. Against (0, 132, 255), the pixel (5,
            // 140, 250) differs by 5 + 8 + 5 = 18 and counts, while (10, 142, 251) differs by 24
            // and does not.
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) + qAbs(c.blue() - color.blue()) < 24)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestClientApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Quick Controls needs its style chosen before the first QML that imports it is loaded.
        QQuickStyle::setStyle(u"Material"_s);
        QVERIFY(AppFonts::registerFamilies());
    }

    void init()
    {
        // Any QML warning means a broken binding or a missing type.
        QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
    }

    void startsOnAnEmptyHomeAndShowsTheRoot()
    {
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        // On Linux, Qt looks here for user-dirs.dirs, which can move the documents folder.
        // Pointing it into the empty home keeps the tester's own choice out.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u".config"_s)));

        ClientApp client; // the platform's documents folder and the real one-second wait
        QVERIFY(QCoro::waitFor(client.start()));

        const QString file = home.filePath(u"Documents/4b432243cc7243df96fad44bf0fd9191"_s);
        QVERIFY(QFile::exists(file));
        QCOMPARE(QFileInfo(file).size(), 0);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for anyone else.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));

        QQuickWindow *window = client.window();
        QVERIFY(window);
        QCOMPARE(window->title(), u"ovra"_s);
        QCOMPARE(window->size(), QSize(420, 860));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Nobody is signed in: the router sends the first screen to the login page.
        QTRY_VERIFY(window->findChild<QQuickItem *>(u"loginPage"_s));
        QCOMPARE(window->property("font").value<QFont>().family(), u"ovra"_s);
    }

    void noDocumentsFolderShowsNothing()
    {
        // Without a delay, and with no probes, the test need not wait for a clock or a network.
        ClientApp client({.documentsFolder = QString(),
                          .settleDelay = 0ms,
                          .apiBaseUrl = QUrl(u"http://127.0.0.1:9/api"_s),
                          .probes = QList<ConnectivityWatcher::Probe>{}});
        QVERIFY(!QCoro::waitFor(client.start()));
        QCOMPARE(client.errorString(), u"Unable to get application documents directory"_s);
        QVERIFY(!client.window());
    }

    void rootInEachThemeAndPrimaryColour_data()
    {
        QTest::addColumn<ThemeModes>("mode");
        QTest::addColumn<QString>("color");
        QTest::addRow("light-blue") << ThemeModes::Light << u"blue"_s;
        QTest::addRow("light-pink") << ThemeModes::Light << u"pink"_s;
        QTest::addRow("dark-blue") << ThemeModes::Dark << u"blue"_s;
        QTest::addRow("dark-pink") << ThemeModes::Dark << u"pink"_s;
    }

    void rootInEachThemeAndPrimaryColour()
    {
        QFETCH(ThemeModes, mode);
        QFETCH(QString, color);
        QTemporaryDir documents;
        ClientApp client({.documentsFolder = documents.path(),
                          .settleDelay = 0ms,
                          .apiBaseUrl = QUrl(u"http://127.0.0.1:9/api"_s),
                          .probes = QList<ConnectivityWatcher::Probe>{}});
        QVERIFY(QCoro::waitFor(client.start()));
        QQuickWindow *window = client.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // Changed while the window is already on screen, so this also tests that a running client
        // follows its settings.
        QCoro::waitFor(client.settings().setThemeMode(mode));
        QCoro::waitFor(client.settings().setPrimaryColor(color));
        const AppTheme &theme = client.theme();
        // The switch is animated: wait until the window has reached the new surface colour.
        QTRY_COMPARE(window->grabWindow().pixelColor(5, 5), theme.surface());
        // The login page has faded in.
        QTRY_VERIFY(window->findChild<QQuickItem *>(u"loginPage"_s));
        // A page still fading in is blended with what lies behind it, and its logo would miss the
        // colour counted below.
        QTRY_VERIFY(!window->findChild<QQuickItem *>(u"pages"_s)->property("busy").toBool());

        const QImage shot = window->grabWindow();
        const QString file =
            QDir(artifactsFolder()).filePath(u"root-%1.png"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
        // Saved before the colour checks, so that a failed check leaves a picture to look at.
        QVERIFY(shot.save(file));
        qInfo("screenshot: %s", qPrintable(file));

        // The login page's logo and heading: in the primary colour on the light theme, plain white on the dark one.
        const QColor logo = theme.isDark() ? QColor(Qt::white) : theme.primary();
        QCOMPARE_GT(pixelsNear(shot, logo), 200);
        // On the light theme a picture that is white all over must not pass. On the dark theme
        // white is the logo's own colour, already counted above.
        if (!theme.isDark())
            QCOMPARE_LT(pixelsNear(shot, Qt::white), shot.width() * shot.height());
    }
};

QTEST_MAIN(TestClientApp)
#include "tst_clientapp.moc"
