// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/jsontext.h"
#include "client/storage/cachestore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Checks `CacheStore` from outside: the tests run its operations and then look at the file itself,
// at its bytes, inode, permission bits and neighbours. `Fixture` gives a test a fresh folder and a
// rebuild provider that counts its calls, which tells a missing member (null, no rebuild) from a
// failure (null, one rebuild). `setAt` and `removeAt` form a plain whole-document model that the
// store's results are compared with. The store's operations are coroutines, and this helper blocks
// until one has finished, so the tests read as straight-line code.
template<typename T> T wait(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The form the file has on disk: compact JSON as Base64 text. Tests use it both to write a file as
// another program would and to state the bytes they expect.
QByteArray encode(const QJsonObject &document)
{
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toBase64();
}

/// A store on a fresh documents folder, with helpers to look at the file behind its back.
struct Fixture
{
    // Declared before `folder` and `store`, whose initialisers depend on it. It is also destroyed
    // last, so the directory goes only after the store has gone.
    QTemporaryDir dir;
    QString folder = dir.filePath(u"Documents"_s);
    CacheStore store{folder};
    // Off by default, so the provider declines and a failing operation leaves the file alone until
    // a test turns this on.
    bool signedIn = false;
    int rebuilds = 0;

    Fixture()
    {
        store.setRebuildDocument([this]() -> std::optional<QJsonObject> {
            // Counted before the decision, so `rebuilds` includes the calls that were answered
            // with nothing.
            ++rebuilds;
            if (!signedIn)
                return std::nullopt;
            // The token is "t" here and "secret" in `everyKey`, so a test can tell a rebuilt
            // document from the old one.
            return object(R"({"current":{"admin":{"id":7},"token":"t"},)"
                          R"("settings":{"theme":"dark","calender":"ec","primaryColor":"teal"},)"
                          R"("errorCorrected":"2024-05-01T10:00:00.000"})");
        });
    }
    QString path() const { return store.filePath(); }
    QByteArray raw() const
    {
        QFile file(path());
        // The marker keeps a file that cannot be opened from passing for the empty one that `open`
        // creates.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Content that does not decode to an object gives an empty object, so an empty file, `{}` and
    // junk look alike here. Tests that must tell them apart compare `raw`.
    QJsonObject document() const { return QJsonDocument::fromJson(QByteArray::fromBase64(raw())).object(); }
    void put(const QByteArray &bytes) const
    {
        QFile file(path());
        // Writes in place and not by a rename, so an existing file keeps its inode. A failed check
        // returns from this helper only; the calling test is marked as failed but goes on.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void put(const QJsonObject &document) const { put(encode(document)); }
    /// Every save renames a new file into place, so a changed inode means "saved".
    quint64 inode() const
    {
        struct stat info
        {
        };
        // Zero stands for a file that cannot be examined.
        return ::stat(QFile::encodeName(path()).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    }
    QStringList siblings() const
    {
        // Hidden files are listed too, so a leftover temporary file or `.corrupt-` copy shows up
        // even if its name starts with a dot.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        names.removeOne(CacheStore::fileName);
        return names;
    }
};

mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    // Drops the file type from the mode and keeps the permission, setuid, setgid and sticky bits,
    // so the result compares directly with `0600`.
    return info.st_mode & 07777;
}

// Holds the shapes the tests need: `stores` is a list to walk into by mistake, `expenses` is three
// levels deep, and `bulk_sales_records` is what a rebuild has to carry over.
const QJsonObject everyKey = object(R"({
    "current": {"admin": {"id": 1}, "token": "secret"},
    "settings": {"theme": "dark", "primaryColor": "teal", "bulk_sales": true},
    "stores": [{"id": 1}], "admins": [{"id": 2}], "items": [{"id": 3}], "inventory": [{"id": 4}],
    "bulk_sales_records": [{"item_id": 3, "quantity": 2}],
    "errorCorrected": "2024-01-01T00:00:00",
    "sales": {"2024-01-01": [{"id": 5}]}, "overview": {"daily": {}}, "items-info": {"3": {}},
    "customers": [{"id": 6}], "inventory_movements": [{"id": 7}],
    "expenses": {"daily": {"2024-01": []}, "monthly": {"2024": []}, "yearly": {"2024": []}}
})");

/// The whole-document model the file format comes from: what a store that parses the whole
/// document, changes it and writes it whole again would make of the same operations.
QJsonObject setAt(QJsonObject object, const QStringList &segments, qsizetype index, const QJsonValue &value)
{
    const QString &name = segments.at(index);
    if (index + 1 == segments.size()) {
        object.insert(name, value);
        return object;
    }
    // A child that is missing or not an object becomes an empty object. Writing 1 to
    // `greeting.count` over `{"greeting":"text"}` therefore gives `{"greeting":{"count":1}}`.
    const QJsonValue child = object.value(name);
    object.insert(name, setAt(child.isObject() ? child.toObject() : QJsonObject{}, segments, index + 1, value));
    return object;
}

void removeAt(QJsonObject &object, const QStringList &segments, qsizetype index)
{
    if (index + 1 == segments.size()) {
        object.remove(segments.at(index));
        return;
    }
    QJsonObject child = object.value(segments.at(index)).toObject();
    removeAt(child, segments, index + 1);
    // `child` is a copy, so it has to be put back. The check keeps a removal from creating a
    // parent that was not there.
    if (object.contains(segments.at(index)))
        object.insert(segments.at(index), child);
}

} // namespace

// Qt Test runs each private slot as one test, and a slot ending in `_data` supplies the rows for
// the slot it is named after. Tests share no folder, so they can run alone or in another order.
class TestCacheStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openCreatesTheFolderAndAnEmptyOwnerOnlyFile()
    {
        Fixture f;
        // Constructing the store must not touch the disk; creating the folder is left to `open`.
        QVERIFY(!QDir(f.folder).exists());
        QVERIFY(wait(f.store.open()));
        QCOMPARE(f.path(), QDir(f.folder).filePath(u"4b432243cc7243df96fad44bf0fd9191"_s));
        // A new file has no bytes at all, not an encoded `{}`, and reading from it still has to
        // give null.
        QCOMPARE(QFileInfo(f.path()).size(), 0);
        QCOMPARE(modeOf(f.path()), mode_t(0600));
        QCOMPARE(wait(f.store.read(u"settings"_s)), QJsonValue(QJsonValue::Null));
    }

    void openKeepsAnExistingFileButMakesItOwnerOnly()
    {
        Fixture f;
        QVERIFY(QDir().mkpath(f.folder));
        f.put(everyKey);
        // Readable by others before `open`, so the mode checked below can only come from `open`
        // tightening it.
        QVERIFY(QFile::setPermissions(f.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QFile::copy(f.path(), f.path() + u".tmp-abc123"_s); // a save cut short by a crash
        QVERIFY(wait(f.store.open()));
        QCOMPARE(f.document(), everyKey);
        QCOMPARE(modeOf(f.path()), mode_t(0600));
        // The cache file itself is left out of `siblings`, so an empty list means `open` removed
        // the stray temporary file.
        QCOMPARE(f.siblings(), QStringList());
    }

    void openFailsWithoutADocumentsFolder()
    {
        // No path at all and a path already taken by a file are two different failures that must
        // give the same message.
        CacheStore none{QString()};
        QVERIFY(!wait(none.open()));
        QCOMPARE(none.errorString(), u"Unable to get application documents directory"_s);

        QTemporaryDir dir;
        QFile blocker(dir.filePath(u"Documents"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        CacheStore blocked{blocker.fileName()};
        QVERIFY(!wait(blocked.open()));
        QCOMPARE(blocked.errorString(), u"Unable to get application documents directory"_s);
    }

    void savesBase64OfCompactJsonAtomicallyAndOwnerOnly()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        // Taken once `open` has created the empty file, so a different inode after the write shows
        // that the file was replaced and not rewritten in place.
        const quint64 before = f.inode();
        wait(f.store.write(u"settings.theme"_s, u"dark"_s));
        QCOMPARE(f.raw(), QByteArray(R"({"settings":{"theme":"dark"}})").toBase64());
        QVERIFY(f.inode() != before);
        QCOMPARE(modeOf(f.path()), mode_t(0600));
        QCOMPARE(f.siblings(), QStringList()); // no temporary file left behind
    }

    void read_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("expected");
        const QJsonValue null(QJsonValue::Null);
        QTest::addRow("root member") << u"items"_s << QJsonValue(QJsonArray{QJsonObject{{u"id"_s, 3}}});
        QTest::addRow("missing root member") << u"nothing"_s << null;
        QTest::addRow("two segments") << u"settings.theme"_s << QJsonValue(u"dark"_s);
        QTest::addRow("three segments") << u"expenses.monthly.2024"_s << QJsonValue(QJsonArray{});
        QTest::addRow("first of three missing") << u"nothing.monthly.2024"_s << null;
        QTest::addRow("last missing") << u"settings.nothing"_s << null;
        // The empty key is a case of its own and answers false, while a key with an empty segment,
        // as in the rows below, answers null.
        QTest::addRow("empty key") << QString() << QJsonValue(false);
        QTest::addRow("leading dot") << u".settings"_s << null;
        QTest::addRow("trailing dot") << u"settings."_s << null;
        QTest::addRow("double dot") << u"settings..theme"_s << null;
        QTest::addRow("a lone dot") << u"."_s << null;
    }

    void read()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, expected);
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(everyKey);
        QCOMPARE(wait(f.store.read(key)), expected);
        // Missing members and malformed keys are ordinary answers and not failures, so the
        // provider must not be asked in any row.
        QCOMPARE(f.rebuilds, 0);
    }

    void readManyAnswersInTheOrderOfTheKeys()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(everyKey);
        const auto values =
            wait(f.store.readMany({u"settings.bulk_sales"_s, u"nothing"_s, QString(), u"current.token"_s}));
        // The unknown key and the empty key keep their places, as null and false, so a caller can
        // match answers to keys by position.
        QCOMPARE(values, QList<QJsonValue>({true, QJsonValue::Null, false, u"secret"_s}));
    }

    void writeBuildsAndReplacesIntermediateObjects()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        wait(f.store.write(u"greeting"_s, u"text"_s));
        // `greeting` holds text at this point; the write has to discard it and put an object in
        // its place.
        wait(f.store.write(u"greeting.count"_s, 1));
        QCOMPARE(f.document(), object(R"({"greeting":{"count":1}})"));

        // Segments name object members even when they are digits: `0` becomes the key "0" and not
        // a list index. The second write must then join the first under the same `sales`.
        wait(f.store.write(u"sales.2024-01-01.0"_s, QJsonObject{{u"id"_s, 1}}));
        wait(f.store.write(u"sales.2024-01-02"_s, QJsonArray{}));
        QCOMPARE(f.document()[u"sales"_s].toObject(), object(R"({"2024-01-01":{"0":{"id":1}},"2024-01-02":[]})"));
    }

    // The file stays what a whole-document store writes and reads: each side reads the other's.
    void filesMatchTheWholeDocumentFormat_data()
    {
        QTest::addColumn<QByteArray>("json"); // the file's JSON text before the operations
        QTest::addColumn<bool>("canonical");  // written by QJsonDocument, so the bytes must match after
        QTest::addRow("written by the whole-document store")
            << QJsonDocument(everyKey).toJson(QJsonDocument::Compact) << true;
        QTest::addRow("empty") << QByteArray() << true;
        // Blanks, escapes, repeated keys (the last wins) and keys out of order, as another writer might leave them.
        QTest::addRow("hand-written")
            << QByteArray(" { \"sales\" : { \"2024-01-02\" : [ 1.0, 1e2, -0 ] ,\n \"2024-01-01\":[{\"id\":5}] } ,"
                          " \"z\\u00e9\" : \"caf\\u00e9\", \"settings\":{\"theme\":\"light\",\"theme\":\"dark\"},"
                          " \"quote\\\"key\" : {\"a\":{\"b\":[]}}, \"\xd0\xba\xd0\xbb\" : 12345678901234,"
                          " \"settings\" : {\"theme\":\"system\",\"x\":{\"y\":1}} } ")
            << false;
    }

    void filesMatchTheWholeDocumentFormat()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, canonical);
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(json.toBase64());
        // Parsing settles the repeated keys, so in the hand-written row the model starts with
        // `settings` as `{"theme":"system","x":{"y":1}}`.
        QJsonObject model = QJsonDocument::fromJson(json).object();

        // Compares the whole decoded document, then the bytes where the file began in Qt's own
        // form, then one member read through the store. In the hand-written row only the meaning
        // has to match.
        const auto check = [&](const char *step) {
            QCOMPARE(f.document(), model);
            if (canonical)
                QVERIFY2(f.raw() == encode(model), step);
            // A missing member is undefined in the model but null from the store, so it is
            // converted before comparing.
            QCOMPARE(wait(f.store.read(u"settings"_s)), model.value(u"settings"_s).isUndefined()
                                                            ? QJsonValue(QJsonValue::Null)
                                                            : model.value(u"settings"_s));
        };
        const auto write = [&](const QString &key, const QJsonValue &value) {
            wait(f.store.write(key, value));
            // Only the model splits the key here; the store gets it whole, so the two find their
            // way along the path independently.
            model = setAt(model, key.split(u'.'), 0, value);
        };
        const auto remove = [&](const QString &key) {
            wait(f.store.remove(key));
            removeAt(model, key.split(u'.'), 0);
        };

        // In the hand-written row this has to change the second `settings`, the one that counts,
        // and keep its `x`.
        write(u"settings.theme"_s, u"light"_s);
        check("a two-segment write");
        write(u"sales.2024-01-03"_s, QJsonArray{QJsonObject{{u"id"_s, 9}, {u"price"_s, 2.5}, {u"n"_s, u"é\"\n"_s}}});
        write(u"sales.2024-01-01"_s, QJsonArray{});
        check("writes inside a big member");
        // In the hand-written row this write replaces a list, and `кл` below is a number that must
        // give way to an object. In the other rows the same writes create the members.
        write(u"quote\"key.a.b"_s, 1.5);
        write(u"кл.deep.er"_s, QJsonValue::Null);
        write(u"new root"_s, QJsonObject{{u"b"_s, true}, {u"a"_s, QJsonArray{1, u"two"_s}}});
        check("keys that need escaping, and new members");
        // Only the hand-written row has this day; in the others the removal finds nothing and must
        // change nothing.
        remove(u"sales.2024-01-02"_s);
        remove(u"settings"_s);
        check("removals");
        write(u"settings.theme"_s, u"dark"_s);
        wait(f.store.clearData());
        for (const QString &key : CacheStore::bulkyKeys())
            model.remove(key);
        check("clearData");
        QCOMPARE(f.rebuilds, 0);
    }

    void readJsonGivesTheValueAsText()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(everyKey);
        for (const QString &key : {u"items"_s, u"settings.theme"_s, u"expenses.monthly.2024"_s, u"current"_s}) {
            const QByteArray text = wait(f.store.readJson(key));
            // Wrapped in a list before parsing, because `QJsonDocument` takes only an object or a
            // list at the top and `settings.theme` is a bare string.
            QCOMPARE(QJsonDocument::fromJson('[' + text + ']').array().at(0), wait(f.store.read(key)));
        }
        QCOMPARE(wait(f.store.readJson(u"nothing.at.all"_s)), QByteArray("null"));
        QCOMPARE(wait(f.store.readJson(QString())), QByteArray("false"));
        QCOMPARE(wait(f.store.readJson(u"settings..theme"_s)), QByteArray("null"));

        // Comes last in the test, since the rebuild that follows replaces the document the reads
        // above rely on.
        f.signedIn = true;
        QCOMPARE(wait(f.store.readJson(u"stores.first"_s)), QByteArray("null")); // a walk through a list
        QCOMPARE(f.rebuilds, 1);
    }

    void writeJsonKeepsTheTextAndTheFileSound()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(everyKey);
        const QJsonObject before = f.document();

        const QByteArray list = R"([{"id": 1, "name": "Tea"}, {"id":2,"price":2.50}])";
        wait(f.store.writeJson(u"items"_s, list));
        wait(f.store.writeJson(u"sales.2024-01-02"_s, "[]"));
        // The text comes back byte for byte, with its blanks and `2.50`, so it is not rewritten in
        // compact form on the way.
        QCOMPARE(wait(f.store.readJson(u"items"_s)), list);
        QJsonObject expected = before;
        expected.insert(u"items"_s, QJsonDocument::fromJson(list).array());
        expected = setAt(expected, {u"sales"_s, u"2024-01-02"_s}, 0, QJsonArray{});
        QCOMPARE(f.document(), expected);

        // Text that is not UTF-8 would make the whole file undecodable, unsent sales and all:
        // it is stored as Qt reads it instead.
        const QByteArray broken = "[{\"name\":\"Caf\xe9\"}]";
        wait(f.store.writeJson(u"items"_s, broken));
        // The provider counts even when it declines, so zero shows that the file could still be
        // decoded after the bad text was written.
        QCOMPARE(f.rebuilds, 0);
        QCOMPARE(f.document().value(u"bulk_sales_records"_s), before.value(u"bulk_sales_records"_s));
        QCOMPARE(wait(f.store.read(u"items"_s)), JsonText::parse(broken));
    }

    void aChangeBehindTheStoresBackIsSeen()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        wait(f.store.write(u"settings.theme"_s, u"dark"_s));
        // Another program writes a file of the same length: the next operation must see it.
        f.put(encode(object(R"({"settings":{"theme":"DARK"}})")));
        QCOMPARE(wait(f.store.read(u"settings.theme"_s)), QJsonValue(u"DARK"_s));
        // This write has to build on the other program's `DARK`. Starting from the document the
        // store last wrote would silently undo the outside change.
        wait(f.store.write(u"settings.primaryColor"_s, u"teal"_s));
        QCOMPARE(f.document(), object(R"({"settings":{"theme":"DARK","primaryColor":"teal"}})"));
        // Neither junk nor an emptied file may bring back the last good value.
        f.put(QByteArray("broken"));
        QCOMPARE(wait(f.store.read(u"settings.theme"_s)), QJsonValue(QJsonValue::Null));
        f.put(QByteArray());
        QCOMPARE(wait(f.store.read(u"settings.theme"_s)), QJsonValue(QJsonValue::Null));
    }

    // A file the store has seen is not kept in memory: each member is decoded from its own
    // stretch of the Base64 text, which starts and ends at any of the three bytes of a group.
    void membersComeWholeFromEveryPlaceInAKnownFile()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        QJsonObject model;
        // Values grow from one character for `a` to nine for `i`, which shifts the members against
        // the three-byte groups. Counted from 0 in the compact JSON, the value of `a` starts at
        // byte 5, the last of its group, and that of `b` at byte 13, the middle of its group.
        for (int i = 0; i < 9; ++i)
            model.insert(QString(QChar(u'a' + i)), QString(i + 1, QChar(u'0' + i)));
        // é takes two bytes in UTF-8 and ☕ three, so a position counted in characters instead of
        // bytes would cut the text wrongly.
        model.insert(u"nested"_s, object(R"({"deep":{"text":"é and ☕"}})"));
        const auto readsAll = [&](const QJsonObject &expected) {
            for (const QString &key : expected.keys()) {
                QCOMPARE(wait(f.store.read(key)), expected.value(key));
                QCOMPARE(wait(f.store.readJson(key)), JsonText::valueText(expected.value(key)));
            }
            QCOMPARE(wait(f.store.read(u"nested.deep.text"_s)), QJsonValue(u"é and ☕"_s));
        };
        f.put(model); // another program's file: decoded whole once, then known
        readsAll(model);
        readsAll(model);
        // The longer value moves the members after it, and removing `a` further down moves them
        // back the other way. Positions remembered from the earlier file would cut out the wrong
        // bytes in both cases.
        wait(f.store.write(u"c"_s, u"longer than before"_s)); // the store's own file: known at once
        model.insert(u"c"_s, u"longer than before"_s);
        readsAll(model);
        wait(f.store.remove(u"a"_s));
        model.remove(u"a"_s);
        readsAll(model);
        QCOMPARE(f.document(), model);
        QCOMPARE(f.rebuilds, 0);
    }

    // The file is read and written in slices; none may be lost or doubled at their seams.
    void aFileOfSeveralMiBIsReadAndWrittenWhole()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        QString text;
        // Rising numbers and not one repeated letter, so a slice that is lost, doubled or swapped
        // changes the text.
        for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
            text += QString::number(i) + u',';
        const QJsonObject model{{u"items"_s, text}};
        f.put(encode(model)); // another program's file, so the store must read it from the disk
        QCOMPARE(wait(f.store.read(u"items"_s)), QJsonValue(text));
        // A small write still has to carry the large member over whole, although it does not touch
        // it.
        wait(f.store.write(u"settings.theme"_s, u"dark"_s));
        QCOMPARE(f.document(),
                 (QJsonObject{{u"items"_s, text}, {u"settings"_s, QJsonObject{{u"theme"_s, u"dark"_s}}}}));
    }

    void numbersQtRefusesMakeTheFileUndecodable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addRow("underflow") << QByteArray(R"({"a":[1e-400]})") << false;
        QTest::addRow("overflow") << QByteArray(R"({"a":1e400})") << false;
        QTest::addRow("zero written as a real") << QByteArray(R"({"a":0.0})") << true;
        QTest::addRow("beyond 64 bits") << QByteArray(R"({"a":123456789012345678901234567890})") << true;
        QTest::addRow("lone surrogate") << QByteArray(R"({"a":"\ud800"})") << true;
        QTest::addRow("byte order mark") << QByteArray("\xef\xbb\xbf{\"a\":1}") << true;
    }

    void numbersQtRefusesMakeTheFileUndecodable()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(json.toBase64());
        QJsonParseError error{};
        // Refused text leaves an empty document and an undefined value, which is why `expected` is
        // used below only for the readable rows.
        const QJsonValue expected = QJsonDocument::fromJson(json, &error).object().value(u"a"_s);
        // Checks the table against Qt's own parser first, so a difference in Qt fails here and is
        // not mistaken for one in the store.
        QCOMPARE(error.error == QJsonParseError::NoError, readable);
        QCOMPARE(wait(f.store.read(u"a"_s)), readable ? expected : QJsonValue(QJsonValue::Null));
    }

    void badKeysChangeAndSaveNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addRow("leading dot") << u".settings.theme"_s;
        QTest::addRow("trailing dot") << u"settings.theme."_s;
        QTest::addRow("double dot") << u"settings..theme"_s;
        QTest::addRow("empty") << QString();
    }

    void badKeysChangeAndSaveNothing()
    {
        QFETCH(QString, key);
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(everyKey);
        const QByteArray before = f.raw();
        const quint64 inode = f.inode();
        wait(f.store.write(key, u"light"_s));
        wait(f.store.remove(key));
        QCOMPARE(f.raw(), before);
        // Equal bytes alone would also pass if the same document had been saved again; the
        // unchanged inode shows that no save took place.
        QCOMPARE(f.inode(), inode);
        QCOMPARE(f.rebuilds, 0);
    }

    void deleteRemovesOneMemberAndLeavesTheRest()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(everyKey);
        wait(f.store.remove(u"expenses"_s));
        QVERIFY(!f.document().contains(u"expenses"_s));

        wait(f.store.remove(u"settings.bulk_sales"_s));
        QCOMPARE(f.document()[u"settings"_s].toObject(), object(R"({"theme":"dark","primaryColor":"teal"})"));

        QJsonObject expected = everyKey;
        expected.remove(u"expenses"_s);
        // Taken from the file because its content was checked just above; the comparison that
        // follows is about the other members.
        expected[u"settings"_s] = f.document()[u"settings"_s];
        QCOMPARE(f.document(), expected);

        const quint64 inode = f.inode();
        wait(f.store.remove(u"nothing.here"_s)); // nothing to remove: the file stays as it is
        QCOMPARE(f.inode(), inode);
    }

    void clearDataKeepsSessionSettingsListsAndQueue()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(everyKey);
        wait(f.store.clearData());
        QJsonObject expected = everyKey;
        for (const QString &key : CacheStore::bulkyKeys())
            expected.remove(key);
        QCOMPARE(f.document(), expected);
        // The literal list pins the keys and their order. Without it, a key added to `bulkyKeys`
        // would change both sides of the comparison above and go unnoticed, above all one that
        // `everyKey` lacks, such as `credit`.
        QCOMPARE(CacheStore::bulkyKeys(),
                 QStringList({u"sales"_s, u"overview"_s, u"items-info"_s, u"customers"_s, u"inventory_movements"_s,
                              u"expenses"_s, u"credit"_s, u"ledger"_s, u"payments"_s}));
    }

    void eraseAllAndSize()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        QCOMPARE(wait(f.store.size()), 0);
        f.put(everyKey);
        // The size is that of the Base64 text on disk and not of the JSON inside it.
        QCOMPARE(wait(f.store.size()), encode(everyKey).size());
        wait(f.store.eraseAll());
        // Shows only that no member is left, since `document` gives the same for an empty file and
        // for an encoded `{}`.
        QCOMPARE(f.document(), QJsonObject());
        QCOMPARE(wait(f.store.read(u"current"_s)), QJsonValue(QJsonValue::Null));
    }

    void operationsRunInTheOrderIssuedAndLoseNoSave()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        // Started together, awaited together: each read-modify-save must see the one before.
        std::vector<QCoro::Task<bool>> writes;
        // None of these is awaited in the loop. If two writes started from the same document, the
        // later save would drop the other's member.
        for (int i = 0; i < 40; ++i)
            writes.push_back(f.store.write(u"queue.%1"_s.arg(i), i));
        auto removal = f.store.remove(u"queue.7"_s);
        auto last = f.store.read(u"queue"_s);
        // Waiting for the operation issued last is enough: 40 writes less the removal of `7` leave
        // 39 members.
        const QJsonObject queue = wait(std::move(last)).toObject();
        QCOMPARE(queue.size(), 39);
        QVERIFY(!queue.contains(u"7"_s));
        QCOMPARE(queue[u"39"_s].toInt(), 39);
        // The earlier tasks must be finished by now without having been waited for; that is what
        // running in the order issued means to a caller.
        for (auto &task : writes)
            QVERIFY(task.isReady());
        QVERIFY(removal.isReady());
    }

    void undecodableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The rows fail one stage later each time: Base64, then UTF-8, then JSON, and last a sound
        // document whose top value is not an object.
        QTest::addRow("invalid Base64") << QByteArray("not base64 at all!");
        QTest::addRow("invalid UTF-8") << QByteArray("\xff\xfe{}").toBase64();
        QTest::addRow("invalid JSON") << QByteArray(R"({"settings":)").toBase64();
        QTest::addRow("a list, not an object") << QByteArray("[1,2,3]").toBase64();
        QTest::addRow("text, not an object") << QByteArray(R"("dark")").toBase64();
    }

    void undecodableFile()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.put(content);

        // Nobody signed in: reads are null, writes are lost, and the file stays as it was.
        QCOMPARE(wait(f.store.read(u"settings.theme"_s)), QJsonValue(QJsonValue::Null));
        // One null for each key asked, so the list keeps its length even when the document cannot
        // be read.
        QCOMPARE(wait(f.store.readMany({u"a"_s, u"b.c"_s})), QList<QJsonValue>(2, QJsonValue::Null));
        wait(f.store.write(u"settings.theme"_s, u"light"_s));
        wait(f.store.clearData());
        // Compares the raw bytes, because broken content and an emptied file would both look like
        // an empty object through `document`.
        QCOMPARE(f.raw(), content);
        QCOMPARE(f.siblings(), QStringList());

        // Signed in: the next failure rebuilds, and the broken file is kept beside it.
        f.signedIn = true;
        // Null although the rebuilt document has a theme: the rebuild serves the operations that
        // follow, not the one that failed.
        QCOMPARE(wait(f.store.read(u"settings.theme"_s)), QJsonValue(QJsonValue::Null));
        const QJsonObject rebuilt = f.document();
        QCOMPARE(QStringList(rebuilt.keys()), QStringList({u"current"_s, u"errorCorrected"_s, u"settings"_s}));
        QCOMPARE(rebuilt[u"settings"_s][u"primaryColor"_s].toString(), u"teal"_s);
        const QStringList copies = f.siblings();
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies.first().startsWith(CacheStore::fileName + u".corrupt-"_s), qPrintable(copies.first()));
        QFile copy(QDir(f.folder).filePath(copies.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), content);
        // The copy holds whatever the cache held, a session token perhaps, so it must be as
        // private as the file.
        QCOMPARE(modeOf(copy.fileName()), mode_t(0600));
    }

    void emptyDocumentsAreNotFailures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("empty file") << QByteArray();
        QTest::addRow("empty object") << QByteArray("{}").toBase64();
    }

    void emptyDocumentsAreNotFailures()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.signedIn = true;
        f.put(content);
        QCOMPARE(wait(f.store.read(u"settings"_s)), QJsonValue(QJsonValue::Null));
        // An empty cache is the normal state right after `open` creates it, so it has to read as
        // missing members and not as damage, even with someone signed in.
        QCOMPARE(f.rebuilds, 0);
    }

    void aWalkThroughANonObjectRebuildsButKeepsUnsentSales()
    {
        Fixture f;
        QVERIFY(wait(f.store.open()));
        f.signedIn = true;
        f.put(everyKey);
        // "stores" is a list: walking through it is a failure, not a missing member.
        QCOMPARE(wait(f.store.read(u"stores.first.name"_s)), QJsonValue(QJsonValue::Null));
        QCOMPARE(f.rebuilds, 1);
        const QJsonObject rebuilt = f.document();
        QCOMPARE(QStringList(rebuilt.keys()),
                 QStringList({u"bulk_sales_records"_s, u"current"_s, u"errorCorrected"_s, u"settings"_s}));
        // The provider's document has no `bulk_sales_records`, so these can only come from the old
        // file. The token "t" below shows that `current`, by contrast, was taken from the
        // provider.
        QCOMPARE(rebuilt[u"bulk_sales_records"_s], everyKey[u"bulk_sales_records"_s]);
        QCOMPARE(rebuilt[u"current"_s][u"token"_s].toString(), u"t"_s);
        QCOMPARE(f.siblings(), QStringList()); // the old file could be read: no copy needed

        // Put back in full because the first rebuild dropped `stores`; its absence at the end then
        // proves the second one.
        f.put(everyKey);
        // `current.token` is text, so stepping through it to `x` fails just as walking into a list
        // does.
        wait(f.store.remove(u"current.token.x"_s)); // delete walks as read does
        QCOMPARE(f.rebuilds, 2);
        QVERIFY(!f.document().contains(u"stores"_s));
    }

    void whatCannotBeReadIsNotReplaced()
    {
        Fixture f;
        // Makes a directory under the cache file's own name, which `open` accepts but no read can
        // use.
        QVERIFY(QDir().mkpath(f.path())); // something unreadable where the file should be
        QVERIFY(wait(f.store.open()));
        f.signedIn = true;
        QCOMPARE(wait(f.store.read(u"settings"_s)), QJsonValue(QJsonValue::Null));
        QCOMPARE(f.rebuilds, 1);
        // The provider was asked and did answer, yet its document must not take the place of
        // something that could not be read.
        QVERIFY(QFileInfo(f.path()).isDir());
        QCOMPARE(f.siblings(), QStringList());
    }

    void aFailureWithoutProviderLeavesTheFile()
    {
        QTemporaryDir dir;
        // Built without `Fixture`, so that no rebuild provider is set and a failure has nothing to
        // fall back on.
        CacheStore store{dir.path()};
        QVERIFY(wait(store.open()));
        QFile file(store.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%%%");
        // Puts the bytes on disk before the store reads them, and lets the same object be opened
        // again for the check below.
        file.close();
        QCOMPARE(wait(store.readMany({u"x"_s})), QList<QJsonValue>({QJsonValue::Null}));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%%%"));
    }
};

// Creates a core application without a graphical one: the tests need no display, but waiting for a
// coroutine still needs an event loop.
QTEST_GUILESS_MAIN(TestCacheStore)
#include "tst_cachestore.moc"
