// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/orientationlock.h"
#include "client/app/startup.h"
#include "client/storage/cachestore.h"
#include "client/storage/settingscontroller.h"
#include "tests/support/manualscheduler.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// A document holding every top-level key, padded with cached sales until its stored form
/// (Base64, so always a multiple of four bytes) is exactly `bytes` long.
QByteArray storedDocumentOf(qint64 bytes)
{
    // Has keys that trimming drops, such as "overview" and "customers", next to keys that it
    // keeps, such as "current" and "settings".
    QJsonObject document = QJsonDocument::fromJson(R"({
        "current": {"admin": {"id": 1, "first_name": "Abebe"}, "token": "secret"},
        "settings": {"theme": "dark", "primaryColor": "teal", "bulk_sales": true},
        "stores": [{"id": 1, "name": "Piassa"}], "admins": [{"id": 2}], "items": [{"id": 3}],
        "inventory": [{"id": 4}], "bulk_sales_records": [{"item_id": 3, "quantity": 2}],
        "errorCorrected": "2024-01-01T00:00:00",
        "overview": {"daily": {}}, "items-info": {"3": {}}, "customers": [{"id": 6}],
        "inventory_movements": [{"id": 7}], "expenses": {"daily": {}}
    })")
                               .object();
    // Base64 writes four bytes for every three. For 2,621,440 stored bytes the JSON must be
    // 2,621,440 / 4 * 3 = 1,966,080 bytes long, a multiple of three, so no padding signs are
    // added.
    const qint64 jsonBytes = bytes / 4 * 3;
    // Measures the document with a given amount of filler, and leaves that filler in the document.
    // Each x is one byte in the JSON, so the size grows exactly with pad.
    const auto encodedSize = [&](qsizetype pad) {
        document[u"sales"_s] = QJsonObject{{u"2024-01-01"_s, QString(pad, u'x')}};
        return QJsonDocument(document).toJson(QJsonDocument::Compact).size();
    };
    const qsizetype overhead = encodedSize(0);
    // Called for what it does to the document, not for its result. The wanted size must exceed the
    // overhead, or there is nothing left to fill.
    encodedSize(jsonBytes - overhead);
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toBase64();
}

/// A documents folder with the cache file already in it, and the start-up over it; its
/// settle delay passes on a scheduler that moves at once unless told to hold.
struct Fixture
{
    explicit Fixture(ManualScheduler::Waits waits = ManualScheduler::Waits::passAtOnce) : scheduler(waits) {}

    // The order of the members matters: the cache needs the folder's path, the settings need the
    // cache, and the start-up holds references to all of them. They are destroyed in reverse
    // order.
    QTemporaryDir dir;
    ManualScheduler scheduler;
    OrientationLock orientation;
    CacheStore cache{dir.path()};
    SettingsController settings{cache, [] { return false; }};
    StartUp startUp{orientation, cache, settings, scheduler};

    QString path() const { return QDir(dir.path()).filePath(CacheStore::fileName); }
    void put(const QByteArray &bytes) const
    {
        // Closed at the end of the method, so the bytes are in the file before the start-up opens
        // it.
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray raw() const
    {
        QFile file(path());
        // A missing file reads as empty here, so a test that cares about the difference has to
        // look at the file itself.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool run() { return QCoro::waitFor(startUp.run()); }
};

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstStartCreatesAnEmptyOwnerOnlyFile()
    {
        Fixture f;
        QVERIFY(f.run());
        QVERIFY(f.orientation.isPortraitUpOnly());
        QCOMPARE(QFileInfo(f.path()).size(), 0);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(f.path()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    void runsItsStepsInOrderAfterTheSettleDelay()
    {
        Fixture f(ManualScheduler::Waits::holdUntilAdvanced);
        // Above the limit, so that the trim at the end of the run has something to do.
        f.put(storedDocumentOf(3 * 1024 * 1024));
        QStringList steps;
        qint64 sizeWhenStoresLoad = 0;
        f.startUp.setSteps({
            .restoreSession = [&]() -> QCoro::Task<> {
                steps << u"session"_s;
                co_return;
            },
            .startConnectivityWatcher =
                [&] {
                    // The watcher sets the settings' online flag, so the settings must be loaded first.
                    steps << (f.settings.primaryColorName() == u"teal"_s ? u"connectivity"_s
                                                                         : u"connectivity before settings"_s);
                },
            .loadStores = [&]() -> QCoro::Task<> {
                steps << u"stores"_s;
                // Taken while the step runs, since the file has become small by the time the run
                // is over.
                sizeWhenStoresLoad = QFileInfo(f.path()).size();
                co_return;
            },
            // Runs once the delay is running, so it does not add to it.
            .whileSettling = [&] { steps << (f.scheduler.pendingCount() == 1 ? u"settling"_s : u"settling early"_s); },
        });

        // A QCoro task starts running when it is called and returns at its first real wait, so the
        // orientation is already set on the next line.
        auto run = f.startUp.run();
        QVERIFY(f.orientation.isPortraitUpOnly());
        // The cache opens on its worker; the settle delay is held on the scheduler after it.
        QTRY_COMPARE(f.scheduler.pendingCount(), 1);
        // The default delay is one second: after 999 ms only the work done meanwhile has run, and
        // the last millisecond lets the session step go.
        f.scheduler.advance(999ms);
        QCOMPARE(steps, QStringList{u"settling"_s});
        f.scheduler.advance(1ms);
        QCOMPARE(steps, (QStringList{u"settling"_s, u"session"_s}));

        QVERIFY(QCoro::waitFor(run));
        QCOMPARE(steps, (QStringList{u"settling"_s, u"session"_s, u"connectivity"_s, u"stores"_s}));
        // The stores load from the whole cache; only then is it trimmed.
        QCOMPARE(sizeWhenStoresLoad, qint64(3 * 1024 * 1024));
        QCOMPARE_LT(f.raw().size(), 4096);
    }

    void noDocumentsFolderStopsStartUp()
    {
        OrientationLock orientation;
        CacheStore cache{QString()};
        SettingsController settings{cache};
        ManualScheduler scheduler;
        StartUp startUp{orientation, cache, settings, scheduler};
        // A cache that cannot be opened ends the run before the settle delay, and its error text
        // is passed on.
        QVERIFY(!QCoro::waitFor(startUp.run()));
        QCOMPARE(startUp.errorString(), u"Unable to get application documents directory"_s);
    }

    void loadsTheStoredSettings()
    {
        Fixture f;
        f.put(storedDocumentOf(4096));
        QVERIFY(f.run());
        QCOMPARE(f.settings.themeMode().value(), ThemeModes::Dark);
        QCOMPARE(f.settings.primaryColorName(), u"teal"_s);
        QCOMPARE(f.settings.bulkSalesValue(), true);
    }

    void trimsAnOversizedCache_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("trimmed");
        // The limit itself still fits, as only a larger file is trimmed. Stored sizes go in steps
        // of four, so 2,621,444 is the smallest that is too large.
        QTest::addRow("exactly 2,621,440 bytes") << qint64(2'621'440) << false;
        QTest::addRow("the next size Base64 can have") << qint64(2'621'444) << true;
        QTest::addRow("3 MiB") << qint64(3 * 1024 * 1024) << true;
    }

    void trimsAnOversizedCache()
    {
        QFETCH(qint64, size);
        QFETCH(bool, trimmed);
        Fixture f;
        const QByteArray stored = storedDocumentOf(size);
        // The rows at the limit prove something only if the helper hits the size to the byte.
        QCOMPARE(stored.size(), size);
        f.put(stored);
        QVERIFY(f.run());

        if (!trimmed) {
            QCOMPARE(f.raw(), stored);
            return;
        }
        const QJsonObject before = QJsonDocument::fromJson(QByteArray::fromBase64(stored)).object();
        const QJsonObject after = QJsonDocument::fromJson(QByteArray::fromBase64(f.raw())).object();
        QJsonObject expected = before;
        for (const QString &key :
             {u"sales"_s, u"overview"_s, u"items-info"_s, u"customers"_s, u"inventory_movements"_s, u"expenses"_s})
            expected.remove(key);
        // Comparing whole objects shows both that the six bulky lists are gone and that nothing
        // else was lost or changed.
        QCOMPARE(after, expected);
        // The expected object is made from the stored one, so a key missing from both would go
        // unnoticed above.
        QVERIFY(after.contains(u"current"_s) && after.contains(u"settings"_s) && after.contains(u"stores"_s));
    }

    void badCacheFilesDoNotStopStartUp_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("invalid Base64") << QByteArray("@@@ not base64 @@@");
        // The byte C3 opens a two-byte character, but 28 cannot continue one.
        QTest::addRow("invalid UTF-8") << QByteArray("\xc3\x28{}").toBase64();
        QTest::addRow("invalid JSON") << QByteArray(R"({"settings":{"theme":)").toBase64();
        QTest::addRow("not an object") << QByteArray(R"(["dark"])").toBase64();
        QTest::addRow("empty") << QByteArray();
        // A run of the letter A is valid Base64 and decodes to zero bytes, so this gets past the
        // decoding and fails as JSON. It is also far above the trimming limit, yet must stay as it
        // is.
        QTest::addRow("100 MB that is not JSON") << QByteArray(100 * 1000 * 1000, 'A');
    }

    void badCacheFilesDoNotStopStartUp()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        f.put(content);
        QVERIFY(f.run());
        // Nobody is signed in: the defaults hold and the file is left for a later rebuild.
        QCOMPARE(f.settings.themeMode().value(), ThemeModes::System);
        QCOMPARE(f.settings.primaryColorName(), u"blue"_s);
        // Compared first, so that a file of another length is reported by two short numbers.
        QCOMPARE(f.raw().size(), content.size());
        QVERIFY(f.raw() == content);
    }

    void aHundredMegabyteDocumentIsTrimmed()
    {
        Fixture f;
        const QByteArray stored = storedDocumentOf(100 * 1000 * 1000);
        f.put(stored);
        QVERIFY(f.run());
        // The settings are loaded before the trim and survive it, even from a document of this
        // size.
        QCOMPARE(f.settings.primaryColorName(), u"teal"_s);
        QCOMPARE_LT(f.raw().size(), 4096);
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
