// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/serverorigin.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks which server address ServerOrigin::choose settles on, given an address for this run, a
// kept choice with its consent flag and the built-in address. QTest runs the test slot once per
// row of the matching _data slot, and QFETCH picks the columns by name, so the names must agree in
// both. A row describes either an accepted address or a refusal, and both share the last column.
class TestServerOrigin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRunTheKeptChoiceThenTheBuild_data()
    {
        QTest::addColumn<QString>("forThisRun");
        QTest::addColumn<QString>("saved"); // empty: none kept
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QString>("chosen"); // or the error's start
        const QString built = u"http://127.0.0.1:3000/api"_s;
        QTest::addRow("nothing chosen") << QString() << QString() << false << built;
        QTest::addRow("the kept choice") << QString() << u"http://192.168.1.20:3000/api"_s << false
                                         << u"http://192.168.1.20:3000/api"_s;
        QTest::addRow("the run's, over the kept one")
            << u"shop-pc"_s << u"http://192.168.1.20:3000/api"_s << false << u"http://shop-pc:3000/api"_s;
        QTest::addRow("kept plain http with consent")
            << QString() << u"http://shop.example.com/api"_s << true << u"http://shop.example.com/api"_s;
        QTest::addRow("kept plain http without it") << QString() << u"http://shop.example.com/api"_s << false << built;
        QTest::addRow("the run's plain http to the internet")
            << u"http://shop.example.com"_s << QString() << false << u"ovra: http://shop.example.com/api is beyond"_s;
        QTest::addRow("the run's address unreadable")
            << u"shop pc"_s << QString() << false << u"ovra: \"shop pc\" is not a server address"_s;
    }

    void theRunTheKeptChoiceThenTheBuild()
    {
        QFETCH(QString, forThisRun);
        QFETCH(QString, saved);
        QFETCH(bool, consent);
        QFETCH(QString, chosen);
        std::optional<SavedServer::Choice> kept;
        // An empty column leaves kept without a value, which is different from keeping an empty
        // address.
        if (!saved.isEmpty())
            kept = SavedServer::Choice{QUrl(saved), consent};
        QString error;
        // Repeats the address in the data slot's built; change both together, or the rows that
        // fall back to it fail.
        const auto url = ServerOrigin::choose(forThisRun, kept, QUrl(u"http://127.0.0.1:3000/api"_s), &error);
        // A refusal where an address was expected still fails, because the error text does not
        // start with that address.
        if (url)
            QCOMPARE(url->toString(), chosen);
        else
            QVERIFY2(error.startsWith(chosen), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestServerOrigin)
#include "tst_serverorigin.moc"
