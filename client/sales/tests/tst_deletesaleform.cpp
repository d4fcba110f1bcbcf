// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/deletesaleform.h"
#include "client/sales/salesservice.h"
#include "client/shop/storecontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

/// "Delete Sale" against a scripted server: who must give a reason, what goes out as the
/// reason (text, empty text or null), and that a refused delete keeps the sheet open.
class TestDeleteSaleForm : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The members are built in this order and destroyed in reverse. StoreController needs the
        // harness's api and cache, SalesService needs the stores, and the form holds a pointer to
        // the service, so the form stands last and goes first.
        StoreController stores{api, cache};
        SalesService sales{api, cache, stores};
        DeleteSaleForm form;

        Fixture()
        {
            // Replaces the stock refresh with a coroutine that ends at once, so the requests a
            // test counts are the delete and the reading of the day's sales.
            sales.setInventoryRefresh([](bool) -> QCoro::Task<> { co_return; });
            form.setSalesService(&sales);
        }
    };

private Q_SLOTS:
    void reasonByRoleAndInput_data()
    {
        QTest::addColumn<bool>("reasonRequired");
        QTest::addColumn<QStringList>("typed"); // the texts the field takes, in order
        QTest::addColumn<QString>("error");
        QTest::addColumn<QJsonValue>("sentReason"); // undefined: nothing is sent

        QTest::addRow("head, untouched: null") << false << QStringList{} << QString() << QJsonValue(QJsonValue::Null);
        // Setting "x" and then "" leaves a field that is empty but was edited. That must go out as
        // an empty text, while the untouched field of the row above goes out as null.
        QTest::addRow("head, typed then cleared: empty")
            << false << QStringList{u"x"_s, u""_s} << QString() << QJsonValue(u""_s);
        QTest::addRow("head, typed") << false << QStringList{u"Typed twice"_s} << QString()
                                     << QJsonValue(u"Typed twice"_s);
        QTest::addRow("staff, untouched: required")
            << true << QStringList{} << u"required"_s << QJsonValue(QJsonValue::Undefined);
        // Blank text counts as no reason when one is required, so three spaces give the same error
        // as an untouched field.
        QTest::addRow("staff, spaces only: required")
            << true << QStringList{u"   "_s} << u"required"_s << QJsonValue(QJsonValue::Undefined);
        QTest::addRow("staff, typed") << true << QStringList{u"Wrong item"_s} << QString()
                                      << QJsonValue(u"Wrong item"_s);
    }

    void reasonByRoleAndInput()
    {
        QFETCH(bool, reasonRequired);
        QFETCH(QStringList, typed);
        QFETCH(QString, error);
        QFETCH(QJsonValue, sentReason);
        Fixture f;
        QVERIFY(f.ready());
        // The replies are used in order: the first answers the PATCH, the second the reading of
        // the day's sales. Rows that send nothing leave both unused.
        f.server.script({FakeHttpServer::envelope(200, u"Sale deleted."_s, QJsonValue()),
                         FakeHttpServer::envelope(200, QJsonValue(), QJsonArray{})});
        // The form is started before anything is typed, because starting it empties the reason
        // field.
        f.form.start(u"2024-03-05"_s, 900, reasonRequired);
        QCOMPARE(f.form.reasonRequired(), reasonRequired);
        for (const QString &text : typed)
            f.form.reason()->setText(text);
        QSignalSpy submitted(&f.form, &DeleteSaleForm::submitted);

        f.form.submit();
        QCOMPARE(f.form.reason()->error(), error);
        // A missing reason is caught inside submit() itself, so the form is idle and the request
        // list empty without any wait.
        if (sentReason.isUndefined()) {
            QVERIFY(!f.form.busy());
            QVERIFY(f.server.requests().isEmpty());
            return;
        }
        // The reply arrives through the event loop, so the signal is waited for and not expected
        // right after submit().
        QTRY_COMPARE(submitted.size(), 1);
        const auto &request = f.server.requests().constFirst();
        QCOMPARE(request.method, "PATCH"_ba);
        QCOMPARE(request.target, "/api/sales/900"_ba);
        // The sale's own day is read again, not the day being looked at.
        QTRY_COMPARE(f.server.requests().size(), 2);
        QCOMPARE(f.server.requests().at(1).target, "/api/sales?date=2024-03-05"_ba);
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        // The key is there even when its value is null. A missing key would read as undefined and
        // would not equal the null that the first row expects.
        QCOMPARE(body.keys(), QStringList{u"reason"_s});
        QCOMPARE(body.value(u"reason"_s), sentReason);
    }

    void refusedDeleteStaysOpenAndStartsAfresh()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script(
            {FakeHttpServer::envelope(403, u"Only the seller can delete this sale."_s, QJsonValue(), u"error"_s)});
        f.form.start(u"2024-03-05"_s, 900, true);
        f.form.reason()->setText(u"Wrong item"_s);
        QSignalSpy submitted(&f.form, &DeleteSaleForm::submitted);
        f.form.submit();
        QTRY_VERIFY(!f.form.busy());
        // The refusal ends the matter: the day's sales are not read again, so the count stays at
        // one.
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(submitted.size(), 0);
        QCOMPARE(f.noticeTexts(), QStringList{u"Only the seller can delete this sale."_s});
        // What was typed stays for another try; the next sale starts empty.
        QCOMPARE(f.form.reason()->text(), u"Wrong item"_s);
        // Another day, another sale and a role that need not give a reason: everything start()
        // takes differs from the refused attempt.
        f.form.start(u"2024-03-06"_s, 901, false);
        QCOMPARE(f.form.reason()->text(), QString());
        // The edited flag must be reset along with the text. Otherwise an untouched field would
        // count as typed then cleared, and would send an empty text where null is due.
        QVERIFY(!f.form.reason()->edited());
    }

    void saleWithoutADayIsNotSent()
    {
        Fixture f;
        QVERIFY(f.ready());
        // The sale id is there and no reason is required, so the missing day alone is what stops
        // this delete.
        f.form.start(QString(), 900, false);
        f.form.submit();
        QVERIFY(!f.form.busy());
        QVERIFY(f.server.requests().isEmpty());
    }
};

QTEST_MAIN(TestDeleteSaleForm)
#include "tst_deletesaleform.moc"
