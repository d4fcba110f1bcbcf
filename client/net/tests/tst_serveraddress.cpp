// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/serveraddress.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how an address typed by the user becomes the API's base URL, or is refused. Each row of
// the table goes through `ServerAddress::complete`, and only an accepted result is passed on to
// `needsConsent` and `shown`. Together the rows fix which parts are filled in and which targets
// may use plain http without asking.
class TestServerAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedAddressesAreCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url"); // empty: refused
        QTest::addColumn<bool>("needsConsent");
        QTest::addColumn<QString>("shown");
        // With no scheme typed, http, port 3000 and `/api` are filled in. A name without dots
        // counts as local, so no consent is needed.
        QTest::addRow("a bare host name") << u"shop-pc"_s << u"http://shop-pc:3000/api"_s << false << u"shop-pc:3000"_s;
        QTest::addRow("an address and port")
            << u" 192.168.1.20:3000 "_s << u"http://192.168.1.20:3000/api"_s << false << u"192.168.1.20:3000"_s;
        // A typed scheme keeps its own default port; 3000 is not added.
        QTest::addRow("https keeps its port")
            << u"https://shop.example.com"_s << u"https://shop.example.com/api"_s << false << u"shop.example.com"_s;
        // A typed path is kept and only its trailing slash dropped.
        QTest::addRow("a whole URL stays")
            << u"http://10.1.2.3:4000/ovra/api/"_s << u"http://10.1.2.3:4000/ovra/api"_s << false << u"10.1.2.3:4000"_s;
        QTest::addRow("a .local name") << u"back-office.local"_s << u"http://back-office.local:3000/api"_s << false
                                       << u"back-office.local:3000"_s;
        QTest::addRow("loopback") << u"127.0.0.1"_s << u"http://127.0.0.1:3000/api"_s << false << u"127.0.0.1:3000"_s;
        QTest::addRow("172.16/12, last block")
            << u"172.31.255.1"_s << u"http://172.31.255.1:3000/api"_s << false << u"172.31.255.1:3000"_s;
        QTest::addRow("just outside 172.16/12")
            << u"172.32.0.1"_s << u"http://172.32.0.1:3000/api"_s << true << u"172.32.0.1:3000"_s;
        QTest::addRow("link-local") << u"169.254.10.1"_s << u"http://169.254.10.1:3000/api"_s << false
                                    << u"169.254.10.1:3000"_s;
        QTest::addRow("IPv6 unique local")
            << u"[fd00::5]:3000"_s << u"http://[fd00::5]:3000/api"_s << false << u"[fd00::5]:3000"_s;
        // The same host over https above needs no consent; here it is the missing encryption that
        // asks for it.
        QTest::addRow("plain http to the internet")
            << u"http://shop.example.com"_s << u"http://shop.example.com/api"_s << true << u"shop.example.com"_s;
        QTest::addRow("a public address") << u"8.8.8.8"_s << u"http://8.8.8.8:3000/api"_s << true << u"8.8.8.8:3000"_s;
        // Blanks are trimmed first, which leaves nothing to complete. From here on the rows are
        // refusals, and their last two columns are not read.
        QTest::addRow("empty") << u"  "_s << QString() << false << QString();
        QTest::addRow("spaces inside") << u"shop pc"_s << QString() << false << QString();
        QTest::addRow("another scheme") << u"ftp://shop-pc"_s << QString() << false << QString();
        QTest::addRow("a password in it") << u"http://a:b@shop-pc"_s << QString() << false << QString();
        // Ports end at 65535, so 99999 refuses the address instead of being cut to fit.
        QTest::addRow("a bad port") << u"shop-pc:99999"_s << QString() << false << QString();
    }

    void typedAddressesAreCompleted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, url);
        QFETCH(bool, needsConsent);
        QFETCH(QString, shown);
        const auto completed = ServerAddress::complete(typed);
        // A refusal becomes an empty string, which matches the empty `url` of its row.
        QCOMPARE(completed ? completed->toString() : QString(), url);
        if (!completed)
            return;
        QCOMPARE(ServerAddress::needsConsent(*completed), needsConsent);
        QCOMPARE(ServerAddress::shown(*completed), shown);
    }
};

QTEST_GUILESS_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
