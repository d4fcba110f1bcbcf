// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/cashupform.h"
#include "client/sales/cashupmodel.h"
#include "client/sales/salesservice.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

/// The drawer count of a day against a scripted server: each seller's expected cash and the
/// difference of a recorded count in words and sign, the count sent, a second count refused
/// as the server words it, and a correction that will not go without a reason.
class TestCashUp : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // Order matters: members are built top to bottom, so `stores` must exist before `sales`
        // takes it. They are destroyed in reverse, so the model and the form go before the
        // services and controllers whose pointers they were handed.
        StoreController stores{api, cache};
        SalesService sales{api, cache, stores};
        SessionController session{api, cache, token};
        CashUpModel model;
        CashUpForm form;

        // The store and the day given here are the ones the load test later finds in its request,
        // as date=2024-03-05&store_id=2. The form gets only the service: its store, seller and day
        // arrive with each startRecord().
        Fixture()
        {
            stores.choose(2);
            model.setSales(&sales);
            model.setStores(&stores);
            model.setSession(&session);
            model.setDay(u"2024-03-05"_s);
            form.setSalesService(&sales);
        }

        // The body of the latest request, parsed. constLast() needs a non-empty list, so call this
        // only once a request has reached the server; a body that is no JSON object comes back as
        // an empty one.
        QJsonObject sentBody() const { return QJsonDocument::fromJson(server.requests().constLast().body).object(); }
    };

    // A cash-up as the server would send it. The difference is derived, counted less expected, so
    // a short drawer is negative: 8850 − 8900 = −50. An empty note becomes JSON null rather than
    // an empty string.
    static QJsonObject cashUp(qint64 id, double expected, double counted, const QString &note)
    {
        return {{u"id"_s, id},
                {u"date"_s, u"2024-03-05T00:00:00.000"_s},
                {u"expected"_s, expected},
                {u"counted"_s, counted},
                {u"difference"_s, counted - expected},
                {u"note"_s, note.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(note)},
                {u"storeId"_s, 2},
                {u"store_name"_s, u"Piassa"_s},
                {u"adminId"_s, 3},
                {u"admin_name"_s, u"Sara Bekele"_s},
                {u"corrections"_s, QJsonArray{}}};
    }

private Q_SLOTS:
    // Rows for the test below; QFETCH finds the columns by these names and types, so both
    // functions must change together.
    void differenceInWordsAndSign_data()
    {
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("sign");

        QTest::addRow("short") << 8920.0 << u"8900"_s << u"-20 short"_s << -1;
        // 9000.5 − 8920 = 80.5: the fraction is kept and a surplus carries its plus sign.
        QTest::addRow("over, with a fraction") << 8920.0 << u"9000.5"_s << u"+80.5 over"_s << 1;
        QTest::addRow("even") << 8920.0 << u"8920"_s << u"0 even"_s << 0;
        // Sums kept in ten-thousandths: what doubles add past that is no difference.
        QTest::addRow("even past rounding") << 0.3 << u"0.30000000001"_s << u"0 even"_s << 0;
        // A typed zero is a real count and gets its word. The next row has the same sign, 0, but
        // no word at all, so the word alone tells an even drawer from an uncounted one.
        QTest::addRow("an empty drawer against nothing") << 0.0 << u"0"_s << u"0 even"_s << 0;
        QTest::addRow("nothing typed yet") << 8920.0 << u""_s << QString() << 0;
    }

    void differenceInWordsAndSign()
    {
        QFETCH(double, expected);
        QFETCH(QString, counted);
        QFETCH(QString, word);
        QFETCH(int, sign);
        Fixture f;
        // Nothing is submitted in this test: the difference comes from the expected amount passed
        // here and the text of the count field.
        f.form.startRecord(2, 3, u"2024-03-05"_s, expected);
        f.form.counted()->setText(counted);
        QCOMPARE(f.form.differenceWord(), word);
        QCOMPARE(f.form.differenceSign(), sign);
    }

    void sellersWithTheirExpectedCashAndCashUps()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QJsonArray figures{QJsonObject{{u"adminId"_s, 5},
                                             {u"admin_name"_s, u"Abebe Kebede"_s},
                                             {u"sales_cash"_s, 1200},
                                             {u"payments"_s, 0},
                                             {u"expected"_s, 1200},
                                             {u"cashup"_s, QJsonValue()}},
                                 QJsonObject{{u"adminId"_s, 3},
                                             {u"admin_name"_s, u"Sara Bekele"_s},
                                             {u"sales_cash"_s, 8420},
                                             {u"payments"_s, 500},
                                             {u"expected"_s, 8920},
                                             // Recorded before a late sale: the cash-up keeps its own expected amount.
                                             {u"cashup"_s, cashUp(7, 8900, 8850, u"Change given twice"_s)}}};
        // Replies are scripted before the call that will use them.
        f.server.script({FakeHttpServer::envelope(200, QJsonValue(), figures)});

        QCoro::waitFor(f.model.load(false));
        QCOMPARE(f.server.requests().constFirst().target, "/api/cashups/expected?date=2024-03-05&store_id=2"_ba);
        const QVariantList sellers = f.model.sellers();
        QCOMPARE(sellers.size(), 2);
        const QVariantMap open = sellers.at(0).toMap();
        QCOMPARE(open.value(u"name"_s).toString(), u"Abebe Kebede"_s);
        QCOMPARE(open.value(u"expectedText"_s).toString(), u"1,200"_s);
        QVERIFY(!open.value(u"recorded"_s).toBool());
        // The difference is measured from the cash-up's own 8900, giving 8850 − 8900 = −50;
        // against the seller's present 8920 it would be −70.
        const QVariantMap counted = sellers.at(1).toMap();
        QVERIFY(counted.value(u"recorded"_s).toBool());
        QCOMPARE(counted.value(u"cashupId"_s).toLongLong(), 7);
        QCOMPARE(counted.value(u"countedText"_s).toString(), u"8,850"_s);
        QCOMPARE(counted.value(u"differenceWord"_s).toString(), u"-50 short"_s);
        QCOMPARE(counted.value(u"differenceSign"_s).toInt(), -1);
        QCOMPARE(counted.value(u"note"_s).toString(), u"Change given twice"_s);
        QCOMPARE(f.model.status()->state(), ListStatus::State::Shown);

        // A failed read keeps what was shown.
        f.server.script({FakeHttpServer::envelope(500, u"Server error."_s, QJsonValue())});
        QCoro::waitFor(f.model.load(false));
        QCOMPARE(f.model.sellers().size(), 2);
    }

    void recordThenASecondIsRefusedAsTheServerSays()
    {
        Fixture f;
        QVERIFY(f.ready());
        const QString refusal = u"The cash-up of Sara Bekele in 'Piassa' for 2024-03-05 is already recorded."_s;
        // Two replies for two submissions, in order: the 201 goes to the first, the 409 to the
        // second. The submit with an empty count must not reach the server, or it would use up the
        // 201.
        f.server.script({FakeHttpServer::envelope(201, u"Cash-up of Sara Bekele in 'Piassa' recorded."_s,
                                                  cashUp(7, 8920, 8900, {}), u"success"_s),
                         FakeHttpServer::envelope(409, refusal, QJsonValue(), u"error"_s)});
        QSignalSpy submitted(&f.form, &CashUpForm::submitted);

        f.form.startRecord(2, 3, u"2024-03-05"_s, 8920);
        f.form.submit();
        QCOMPARE(f.form.counted()->error(), u"required"_s);
        QVERIFY(f.server.requests().isEmpty());

        f.form.counted()->setText(u"8900"_s);
        // A note of nothing but spaces counts as no note: the body checked below carries null.
        f.form.note()->setText(u"  "_s);
        f.form.submit();
        QTRY_COMPARE(submitted.size(), 1);
        const auto &request = f.server.requests().constLast();
        QCOMPARE(request.method, "POST"_ba);
        QCOMPARE(request.target, "/api/cashups"_ba);
        // The whole object is compared, so an extra key fails too: the expected amount is not
        // among what the form sends.
        QCOMPARE(f.sentBody(), (QJsonObject{{u"store_id"_s, 2},
                                            {u"admin_id"_s, 3},
                                            {u"counted"_s, 8900},
                                            {u"note"_s, QJsonValue()},
                                            {u"date"_s, u"2024-03-05"_s}}));

        f.form.startRecord(2, 3, u"2024-03-05"_s, 8920);
        f.form.counted()->setText(u"8900"_s);
        f.form.submit();
        // A refused count emits no submitted(), so the wait is on busy() instead; the spy still
        // standing at 1 then shows that the second attempt was not taken for a success.
        QTRY_VERIFY(!f.form.busy());
        QCOMPARE(f.server.requests().size(), 2);
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(f.noticeTexts().constLast(), refusal);
    }

    void aCorrectionNeedsAReason()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({FakeHttpServer::envelope(200, u"Cash-up corrected."_s, cashUp(7, 8920, 8920, u"Found 20"_s))});
        QSignalSpy submitted(&f.form, &CashUpForm::submitted);

        // Takes the cash-up's id, its expected and counted amounts and its note. The old count is
        // filled in, so the difference reads −50 before anything is typed.
        f.form.startCorrection(7, 8900, 8850, u"Change given twice"_s);
        QVERIFY(f.form.correcting());
        QCOMPARE(f.form.counted()->text(), u"8850"_s);
        QCOMPARE(f.form.differenceWord(), u"-50 short"_s);
        f.form.counted()->setText(u"8920"_s);
        f.form.note()->setText(u"Found 20"_s);
        // The changed note does not stand in for a reason: the error lands on the reason field and
        // no request leaves.
        f.form.submit();
        QCOMPARE(f.form.reason()->error(), u"Give a reason for the correction."_s);
        QVERIFY(f.server.requests().isEmpty());

        f.form.reason()->setText(u"Counted again"_s);
        f.form.submit();
        QTRY_COMPARE(submitted.size(), 1);
        const auto &request = f.server.requests().constLast();
        QCOMPARE(request.method, "PATCH"_ba);
        QCOMPARE(request.target, "/api/cashups/7"_ba);
        // The id travels in the path, and the body holds neither store, seller nor day.
        QCOMPARE(f.sentBody(),
                 (QJsonObject{{u"counted"_s, 8920}, {u"note"_s, u"Found 20"_s}, {u"reason"_s, u"Counted again"_s}}));
    }
};

// Each test function builds its own Fixture, so no case depends on another having run. The moc
// include below is needed because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestCashUp)
#include "tst_cashup.moc"
