// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/cashupmodel.h"
#include "client/sales/daydashboardmodel.h"
#include "client/shop/inventoryservice.h"
#include "tests/support/pagedriver.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

/// The day's cash-up on the sales page against a real ovra-server with its demo
/// organisation: the employee of Riverside Shop counts their own drawer short, records it,
/// and the sheet shows the difference in words. Pictures of the recorded cash-up at 420 and
/// 1100 pixels wide, light and dark, go to $OVRA_TEST_ARTIFACTS under cashup/.
class TestCashUpPage : public QObject, public PageDriver
{
    Q_OBJECT

    std::unique_ptr<ClientApp> employee(const QTemporaryDir &documents)
    {
        const QString email = u"employee@demo.example"_s;
        auto client = signedInClient(documents, email, server().mailedPassword(email));
        if (client)
            client->settings().setOnline(true);
        return client;
    }

    /// Opens the sales page, then the cash-up sheet once the day is read; its model.
    static CashUpModel *openCashUp(ClientApp &client, QQuickWindow *window)
    {
        client.router().go(u"/sales"_s);
        if (!QTest::qWaitFor([&] { return item(window, u"dayDashboard"_s) != nullptr; }))
            return nullptr;
        auto *board = item(window, u"dayDashboard"_s)->findChild<DayDashboardModel *>();
        if (!board || !QTest::qWaitFor([board] { return !board->loading() && board->hasStores(); }, 20000))
            return nullptr;
        if (!settle(window))
            return nullptr;
        click(window, item(window, u"cashUpButton"_s));
        if (!settledSheet(window, u"cashUpSheet"_s) &&
            !QTest::qWaitFor([&] { return settledSheet(window, u"cashUpSheet"_s) != nullptr; }))
            return nullptr;
        auto *model = settledSheet(window, u"cashUpSheet"_s)->findChild<CashUpModel *>();
        if (!model || !QTest::qWaitFor([model] { return model->sellers().size() == 1; }, 20000))
            return nullptr;
        return model;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo(u"cashup"_s)); }

    void init() { failOnQmlWarnings(); }

    // First, while the drawer is not yet recorded.
    void screensAtEachWidthAndTheme_data() { addScreenRows(); }

    void screensAtEachWidthAndTheme()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        QTemporaryDir documents;
        auto client = employee(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, mode));
        QPointer<CashUpModel> model = openCashUp(*client, window);
        QVERIFY(model);
        // Counted, not yet recorded: the field, the difference it makes and the note.
        const double expected = model->sellers().constFirst().toMap().value(u"expected"_s).toDouble();
        QTRY_VERIFY(visibleItem(window, u"cashUpCounted"_s));
        type(window, item(window, u"cashUpCounted"_s), QString::number(expected - 10, 'g', 15));
        type(window, item(window, u"cashUpNoteField"_s), u"Counted at closing"_s);
        QTRY_VERIFY(visibleItem(window, u"cashUpDifference"_s));
        QVERIFY(still(window));
        QVERIFY(save(window, u"cashup-"_s + screenTag()));
    }

    // The employee sees only their own drawer, with its form open at once: the count typed
    // shows the difference before it is recorded, and again once the server has it.
    void anEmployeeCountsTheirDrawerShort()
    {
        QTemporaryDir documents;
        auto client = employee(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QPointer<CashUpModel> model = openCashUp(*client, window);
        QVERIFY(model);
        const QVariantMap own = model->sellers().constFirst().toMap();
        QVERIFY(!own.value(u"recorded"_s).toBool());
        QVERIFY(!model->canCorrect());
        QVERIFY(!model->canSeeHistory());
        QTRY_VERIFY(visibleItem(window, u"cashUpCounted"_s));

        const double expected = own.value(u"expected"_s).toDouble();
        const double counted = expected >= 10 ? expected - 10 : expected + 25;
        const QString word = expected >= 10 ? u"-10 short"_s : u"+25 over"_s;
        type(window, item(window, u"cashUpCounted"_s), QString::number(counted, 'g', 15));
        QTRY_COMPARE(item(window, u"cashUpDifference"_s)->property("text").toString(), u"Difference "_s + word);
        type(window, item(window, u"cashUpNoteField"_s), u"Counted at closing"_s);
        click(window, item(window, u"recordCashUp"_s));

        QTRY_VERIFY_WITH_TIMEOUT(model->sellers().constFirst().toMap().value(u"recorded"_s).toBool(), 20000);
        const QVariantMap recorded = model->sellers().constFirst().toMap();
        QCOMPARE(recorded.value(u"differenceWord"_s).toString(), word);
        QCOMPARE(recorded.value(u"note"_s).toString(), u"Counted at closing"_s);
        QTRY_VERIFY(!visibleItem(window, u"cashUpFormArea"_s));
        QTRY_VERIFY(visibleItem(window, u"difference"_s));
        QCOMPARE(visibleItem(window, u"difference"_s)->property("text").toString(), u"Difference "_s + word);
        // An employee corrects nothing: no button stands beside a recorded cash-up.
        QVERIFY(!visibleItem(window, u"correctCashUp"_s));
    }
};

QTEST_MAIN(TestCashUpPage)
#include "tst_cashuppage.moc"
