// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/exportservice.h"
#include "tests/support/clientharness.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

/// Exports saved as the server sends them: the file holds the answer byte for byte, its
/// byte-order mark too, and a refused or lost export leaves no file, nor touches one there.
class TestExportService : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The service is given a fixed day, so no result hangs on the date the tests are run.
        ExportService exports{api, notices, [] { return QDate(2019, 4, 12); }};
        // A new folder for each fixture, deleted with it, so a file from one test cannot satisfy
        // another.
        QTemporaryDir folder;

        QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }
    };

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so comparing it with expected content fails
        // as it should.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void offeredNames_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("name");

        QTest::addRow("a month") << u"sales"_s << QDate(2019, 4, 1) << QDate(2019, 4, 30) << u"sales-2019-04.csv"_s;
        // February 2024 ends on the 29th; a range to that day must still count as a whole month
        // and get the short name.
        QTest::addRow("February of a leap year")
            << u"sales"_s << QDate(2024, 2, 1) << QDate(2024, 2, 29) << u"sales-2024-02.csv"_s;
        QTest::addRow("a day") << u"sales"_s << QDate(2019, 4, 12) << QDate(2019, 4, 12) << u"sales-2019-04-12.csv"_s;
        QTest::addRow("a year") << u"expenses"_s << QDate(2019, 1, 1) << QDate(2019, 12, 31) << u"expenses-2019.csv"_s;
        // One day short of the month's end: the range is neither a day, a month nor a year, so
        // both dates go into the name.
        QTest::addRow("part of a month") << u"sales"_s << QDate(2019, 4, 1) << QDate(2019, 4, 29)
                                         << u"sales-2019-04-01-2019-04-29.csv"_s;
        QTest::addRow("the stock now") << u"stock"_s << QDate(2019, 4, 12) << QDate(2019, 4, 12)
                                       << u"stock-2019-04-12.csv"_s;
    }

    void offeredNames()
    {
        QFETCH(QString, what);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, name);
        QCOMPARE(ExportService::fileNameFor(what, from, to), name);
    }

    void aMonthAroundADay()
    {
        Fixture f;
        // Any day inside the month will do: the 10th widens to the 1st through the 29th.
        const QVariantMap month = f.exports.range(u"sales"_s, u"month"_s, u"2024-02-10"_s);
        QCOMPARE(month.value(u"from"_s).toString(), u"2024-02-01"_s);
        QCOMPARE(month.value(u"to"_s).toString(), u"2024-02-29"_s);
        QCOMPARE(month.value(u"fileName"_s).toString(), u"sales-2024-02.csv"_s);
        // Days in the wrong order give an empty map, and so does a day that is not in ISO form in
        // the next check.
        QVERIFY(f.exports.rangeOfDays(u"sales"_s, u"2024-02-10"_s, u"2024-02-09"_s).isEmpty());
        QVERIFY(f.exports.range(u"sales"_s, u"day"_s, u"10 Feb"_s).isEmpty());
    }

    void writtenAsSentByteForByte()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.token.set(u"abc"_s);
        // Several MiB, so the answer comes in many reads; Amharic after the byte-order mark.
        QByteArray csv = "\xEF\xBB\xBF"_ba + "Sale,Date,Ethiopian date,Item\r\n"_ba;
        // Each row has a comma and doubled quotes inside a quoted field, so parsing and rewriting
        // the CSV on the way could show up as a difference.
        for (int i = 0; i < 60000; ++i)
            csv += QByteArray::number(i) + ",2019-04-12,4 ሚያዝያ 2011,\"Bread, \"\"white\"\"\"\r\n"_ba;
        f.server.script({FakeHttpServer::raw(200, csv)});
        const QString path = f.path(u"sales-2019-04.csv"_s);

        QVERIFY(QCoro::waitFor(f.exports.save(u"sales"_s, QDate(2019, 4, 1), QDate(2019, 4, 30), path)));
        QCOMPARE(f.server.requests().constFirst().target, "/api/export/sales?from=2019-04-01&to=2019-04-30"_ba);
        QCOMPARE(f.lastAuthorization(), "Bearer abc"_ba);
        const QByteArray written = readAll(path);
        // The size is compared by itself first, so a short file is reported as two numbers; the
        // check of the content after it says only true or false.
        QCOMPARE(written.size(), csv.size());
        QVERIFY(written == csv);
        QCOMPARE(f.noticeTexts().constLast(), u"Saved sales-2019-04.csv."_s);
        QVERIFY(!f.exports.busy());
    }

    void aFailedExportLeavesNoFile_data()
    {
        QTest::addColumn<FakeHttpServer::Answer>("answer");
        // An empty notice means that the wording is left open: the test then asks only that some
        // notice was shown.
        QTest::addColumn<QString>("notice");

        QTest::addRow("refused") << FakeHttpServer::envelope(403, u"Only a head or a manager can export."_s,
                                                             QJsonValue(), u"error"_s)
                                 << u"Only a head or a manager can export."_s;
        QTest::addRow("connection cut") << FakeHttpServer::close() << QString();
    }

    void aFailedExportLeavesNoFile()
    {
        QFETCH(FakeHttpServer::Answer, answer);
        QFETCH(QString, notice);
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({answer});
        const QString fresh = f.path(u"stock-2019-04-12.csv"_s);
        // Null dates stand for an export without a range, and the target checked next therefore
        // has no query part.
        QVERIFY(!QCoro::waitFor(f.exports.save(u"stock"_s, {}, {}, fresh)));
        QCOMPARE(f.server.requests().constFirst().target, "/api/export/stock"_ba);
        QVERIFY(!QFile::exists(fresh));
        // Hidden files are listed as well, so a temporary file left beside the target would also
        // fail the test.
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        if (!notice.isEmpty())
            QCOMPARE(f.noticeTexts().constLast(), notice);
        else
            QVERIFY(!f.noticeTexts().isEmpty());

        // A file of the same name from before stays as it was.
        {
            // The inner block closes the file, which flushes "kept" to disk before the second
            // export runs.
            QFile before(fresh);
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("kept");
        }
        QVERIFY(!QCoro::waitFor(f.exports.save(u"stock"_s, {}, {}, fresh)));
        QCOMPARE(readAll(fresh), "kept"_ba);
    }

    void aFolderThatCannotBeWrittenAsksNothing()
    {
        Fixture f;
        QVERIFY(f.ready());
        // Nothing creates the "missing" folder, so the target cannot be opened. The empty request
        // list then shows that the file is tried before the server is asked.
        QVERIFY(!QCoro::waitFor(f.exports.save(u"stock"_s, {}, {}, f.path(u"missing/stock.csv"_s))));
        QVERIFY(f.server.requests().isEmpty());
        // The notice carries the bare file name, without the folder.
        QCOMPARE(f.noticeTexts().constLast(), u"stock.csv could not be written."_s);
    }
};

// A QCoreApplication is enough here: the tests need an event loop for waitFor, but no display.
QTEST_GUILESS_MAIN(TestExportService)
#include "tst_exportservice.moc"
