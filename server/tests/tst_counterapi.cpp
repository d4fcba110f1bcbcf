// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/tests/demoserverfixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

/// What the counter needs of the server, over HTTP against the demo organisation
/// (SQLite, or PostgreSQL when OVRA_TEST_BACKEND=postgres): items found by their
/// barcodes and the codes kept unique.
class TestCounterApi : public DemoServerFixture
{
    Q_OBJECT

private:
    QString m_otherHead;
    int m_items = 0;

    static QStringList codesOf(const QJsonValue &item)
    {
        QStringList out;
        for (const QJsonValue code : item.toObject().value(u"barcodes"_s).toArray())
            out << code.toString();
        return out;
    }

    ApiProbe::Answer newItem(const QJsonValue &barcodes, const QString &token = {})
    {
        return api().call("POST", u"/items"_s,
                          {{u"name"_s, u"Counter item %1"_s.arg(++m_items)}, {u"barcodes"_s, barcodes}},
                          token.isEmpty() ? m_head : token);
    }

    /// The names of the items a scan of `code` finds, as `who` asks.
    QStringList scan(const QString &code, const QString &who)
    {
        const auto found =
            api().call("GET", u"/items?barcode="_s + QString::fromLatin1(QUrl::toPercentEncoding(code)), {}, who);
        QStringList names;
        for (const QJsonValue item : found.data.toArray())
            names << item.toObject().value(u"name"_s).toString();
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!backendAvailable())
            QSKIP("No PostgreSQL cluster for this run (OVRA_TEST_PG_URL is not set).");
        QVERIFY2(startServer(), qPrintable(m_server->errorText()));
        logInDemoAccounts();
        QVERIFY(!m_head.isEmpty() && !m_manager.isEmpty() && !m_employee.isEmpty());
        const QString email = u"owner-%1@counter.example"_s.arg(QDateTime::currentMSecsSinceEpoch());
        api().call("POST", u"/auth/signup"_s,
                   {{u"company_name"_s, u"Other Trading"_s},
                    {u"first_name"_s, u"Other"_s},
                    {u"last_name"_s, u"Owner"_s},
                    {u"email"_s, email}});
        m_otherHead = api().login(email, m_server->mailedPassword(email));
        QVERIFY(!m_otherHead.isEmpty());
    }

    void cleanupTestCase() { stopServer(); }

    void aScanFindsTheDemoItem()
    {
        QCOMPARE(scan(u"2000000000015"_s, m_employee), QStringList{u"Sugar 1kg"_s});
        QCOMPARE(scan(u"2000000000060"_s, m_manager), QStringList{u"Sugar 1kg"_s});
        QCOMPARE(scan(u" 2000000000022 "_s, m_employee), QStringList{u"Rice 5kg"_s});
        // A valid code nobody carries, and another organisation's view.
        QCOMPARE(scan(u"4006381333931"_s, m_employee), QStringList());
        QCOMPARE(scan(u"2000000000015"_s, m_otherHead), QStringList());
        const auto wrong = api().call("GET", u"/items?barcode=2000000000016"_s, {}, m_employee);
        QCOMPARE(wrong.status, 400);
        QCOMPARE(wrong.output, u"The barcode '2000000000016' has a wrong check digit."_s);
        // The item record carries its codes everywhere, the plain list included.
        const auto items = api().call("GET", u"/items"_s, {}, m_employee);
        for (const QJsonValue item : items.data.toArray()) {
            QVERIFY(item.toObject().value(u"barcodes"_s).isArray());
            if (item.toObject().value(u"name"_s).toString() == u"Sugar 1kg"_s)
                QCOMPARE(codesOf(item), (QStringList{u"2000000000015"_s, u"2000000000060"_s}));
        }
    }

    void writingBarcodes_data()
    {
        QTest::addColumn<QJsonValue>("barcodes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("none") << QJsonValue(QJsonValue::Null) << 201 << QString() << QStringList();
        QTest::newRow("empty list") << QJsonValue(QJsonArray{}) << 201 << QString() << QStringList();
        QTest::newRow("several, a repeat kept once")
            << QJsonValue(QJsonArray{u"96385074"_s, u"SHOP-0001"_s, u"shop-0001"_s}) << 201 << QString()
            << QStringList{u"96385074"_s, u"SHOP-0001"_s};
        QTest::newRow("another item's code")
            << QJsonValue(QJsonArray{u"2000000000022"_s}) << 409
            << u"The barcode '2000000000022' is already on 'Rice 5kg'."_s << QStringList();
        QTest::newRow("another item's code in another case")
            << QJsonValue(QJsonArray{u"Shop-0001"_s}) << 409
            << u"The barcode 'Shop-0001' is already on 'Counter item 3'."_s << QStringList();
        QTest::newRow("too short") << QJsonValue(QJsonArray{u"x12"_s}) << 400
                                   << u"A barcode must be 4 to 32 characters long ('x12')."_s << QStringList();
        QTest::newRow("not a list") << QJsonValue(u"2000000000022"_s) << 400 << u"Barcodes must be a list of texts."_s
                                    << QStringList();
        QTest::newRow("a number") << QJsonValue(QJsonArray{2000000000022.0}) << 400
                                  << u"Barcodes must be a list of texts."_s << QStringList();
        QTest::newRow("wrong check digit") << QJsonValue(QJsonArray{u"036000291453"_s}) << 400
                                           << u"The barcode '036000291453' has a wrong check digit."_s << QStringList();
    }

    void writingBarcodes()
    {
        QFETCH(QJsonValue, barcodes);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QStringList, kept);
        const auto created = newItem(barcodes);
        QCOMPARE(created.status, status);
        if (!output.isEmpty())
            QCOMPARE(created.output, output);
        if (status == 201)
            QCOMPARE(codesOf(created.data), kept);
    }

    void codesStayUniqueAcrossChanges()
    {
        const auto first = newItem(QJsonArray{u"036000291452"_s});
        QCOMPARE(first.status, 201);
        const int id = first.data.toObject().value(u"id"_s).toInt();
        const QString name = first.data.toObject().value(u"name"_s).toString();
        // Its EAN-13 form is the same code, and a scanner's either form finds it.
        const auto twin = newItem(QJsonArray{u"0036000291452"_s});
        QCOMPARE(twin.status, 409);
        QCOMPARE(twin.output, u"The barcode '0036000291452' is already on '%1'."_s.arg(name));
        QCOMPARE(scan(u"0036000291452"_s, m_employee), QStringList{name});

        // A change replaces the codes whole; the old one is free at once.
        const auto changed =
            api().call("PATCH", u"/items/%1"_s.arg(id), {{u"barcodes"_s, QJsonArray{u"LBL-77"_s}}}, m_head);
        QCOMPARE(changed.status, 200);
        QCOMPARE(codesOf(changed.data), QStringList{u"LBL-77"_s});
        QCOMPARE(scan(u"036000291452"_s, m_employee), QStringList());
        QCOMPARE(newItem(QJsonArray{u"036000291452"_s}).status, 201);
        // A change that names the item's own code, or leaves barcodes out, keeps it.
        QCOMPARE(api().call("PATCH", u"/items/%1"_s.arg(id), {{u"barcodes"_s, QJsonArray{u"lbl-77"_s}}}, m_head).status,
                 200);
        const auto renamed = api().call("PATCH", u"/items/%1"_s.arg(id), {{u"name"_s, name + u" (new)"_s}}, m_head);
        QCOMPARE(codesOf(renamed.data), QStringList{u"lbl-77"_s});
        // Deleting the item frees its code for another; employees cannot write codes.
        QCOMPARE(api().call("DELETE", u"/items/%1"_s.arg(id), {}, m_head).status, 200);
        QCOMPARE(scan(u"LBL-77"_s, m_employee), QStringList());
        QCOMPARE(newItem(QJsonArray{u"LBL-77"_s}).status, 201);
        QCOMPARE(newItem(QJsonArray{u"LBL-78"_s}, m_employee).status, 403);
        // Another organisation may use the same codes.
        QCOMPARE(newItem(QJsonArray{u"2000000000015"_s}, m_otherHead).status, 201);
        QCOMPARE(scan(u"2000000000015"_s, m_employee), QStringList{u"Sugar 1kg"_s});
    }
};

QTEST_GUILESS_MAIN(TestCounterApi)
#include "tst_counterapi.moc"
