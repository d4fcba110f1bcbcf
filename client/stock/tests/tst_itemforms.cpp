// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/additemform.h"
#include "client/stock/edititemform.h"
#include "client/stock/itemservice.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Success reply for the form tests: the text becomes the envelope's output, and the data carries
// id 4, the same id sugar() has.
FakeHttpServer::Answer done(const QString &output)
{
    return FakeHttpServer::envelope(200, output, QJsonObject{{u"id"_s, 4}}, u"success"_s);
}

// The stored item the edit tests start from. The fractional 2.5 shows that the form keeps
// decimals, the description stays unset so that an untouched edit has to send null, and two
// barcodes are needed to see how the form joins them.
Item sugar()
{
    Item item;
    item.id = 4;
    item.name = u"Sugar 1kg"_s;
    item.minRestock = Number(2.5);
    item.barcodes = QList<QString>{u"2000000000015"_s, u"AB-12"_s};
    return item;
}

// Needs at least one recorded request, because constLast() may not be called on an empty list; the
// tests wait for the submit or for the request count first. A body that is not JSON gives an empty
// object, so the comparison fails instead of crashing.
QJsonObject lastBody(const FakeHttpServer &server)
{
    return QJsonDocument::fromJson(server.requests().constLast().body).object();
}

} // namespace

/// The two item forms: what each sends for what the user did, and that a refused form or
/// request keeps the sheet open with what was typed.
class TestItemForms : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The harness is the base class, so api and cache exist before the service is built and
        // outlive it.
        ItemService service{api, cache};
    };

private Q_SLOTS:
    void addSendsTheNameAsTypedAndNullForAnUntouchedDescription()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({done(u"Item ' Tea ' created."_s)});
        AddItemForm form;
        form.setService(&f.service);
        // The spy has to be attached before submit(), or an early signal would go uncounted.
        QSignalSpy submitted(&form, &Form::submitted);
        form.name()->setText(u" Tea "_s);
        form.submit();
        QTRY_COMPARE(submitted.size(), 1);
        // The whole object is compared, so the untouched barcode field must add no key at all.
        // QJsonValue() is JSON null: the description key has to be there with null, which differs
        // from leaving it out. The blanks around the name go out untrimmed.
        QCOMPARE(lastBody(f.server),
                 (QJsonObject{{u"name"_s, u" Tea "_s}, {u"minRestock"_s, 0}, {u"description"_s, QJsonValue()}}));
    }

    void aBlankNameIsRefusedBeforeAnythingIsSent()
    {
        Fixture f;
        QVERIFY(f.ready());
        AddItemForm form;
        form.setService(&f.service);
        // Blanks alone count as no name, although blanks around a real name are kept when it is
        // sent.
        form.name()->setText(u"   "_s);
        form.description()->setText(u"kept"_s);
        form.submit();
        QCOMPARE(form.name()->error(), u"Name is required"_s);
        QVERIFY(f.quiet());
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(form.description()->text(), u"kept"_s);
    }

    void editSendsEachFieldAsTheUserLeftIt_data()
    {
        QTest::addColumn<QString>("minRestockText"); // "-" leaves the field untouched
        QTest::addColumn<QString>("descriptionText");
        QTest::addColumn<QJsonValue>("minRestock");
        QTest::addColumn<QJsonValue>("description");
        // 2.5 is what sugar() holds, and null stands for the description it lacks.
        QTest::addRow("untouched keeps the item's values") << u"-"_s << u"-"_s << QJsonValue(2.5) << QJsonValue();
        // The empty text is not the "-" mark, so the field really is cleared. That has to give
        // null and not 0, the value an untouched add form sends.
        QTest::addRow("cleared min restock sends null") << QString() << u"-"_s << QJsonValue() << QJsonValue();
        QTest::addRow("a new whole number") << u"12"_s << u"-"_s << QJsonValue(12) << QJsonValue();
        QTest::addRow("a decimal") << u"7.25"_s << u"-"_s << QJsonValue(7.25) << QJsonValue();
        QTest::addRow("a written description")
            << u"-"_s << u"**white**"_s << QJsonValue(2.5) << QJsonValue(u"**white**"_s);
    }

    void editSendsEachFieldAsTheUserLeftIt()
    {
        QFETCH(QString, minRestockText);
        QFETCH(QString, descriptionText);
        QFETCH(QJsonValue, minRestock);
        QFETCH(QJsonValue, description);
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({done(u"Item 'Sugar 1kg' updated."_s)});
        EditItemForm form;
        form.setService(&f.service);
        form.startEditRecord(QVariant::fromValue(sugar()));
        // Checked before the form is changed, since the rows marked "-" depend on this prefilled
        // value being sent back.
        QCOMPARE(form.minRestock()->text(), u"2.5"_s);
        if (minRestockText != u"-"_s)
            form.minRestock()->setText(minRestockText);
        if (descriptionText != u"-"_s)
            form.description()->setText(descriptionText);
        QSignalSpy submitted(&form, &Form::submitted);
        form.submit();
        QTRY_COMPARE(submitted.size(), 1);
        // The id travels in the path and is absent from the body compared below.
        QCOMPARE(f.server.requests().constLast().target, "/api/items/4"_ba);
        // sugar() has two barcodes, yet no barcodes key is expected here, because the codes were
        // not changed.
        QCOMPARE(
            lastBody(f.server),
            (QJsonObject{{u"name"_s, u"Sugar 1kg"_s}, {u"minRestock"_s, minRestock}, {u"description"_s, description}}));
    }

    void aRefusedEditKeepsTheFormAsTyped()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script(
            {FakeHttpServer::envelope(409, u"An item named 'Salt' already exists."_s, QJsonValue(), u"error"_s)});
        EditItemForm form;
        form.setService(&f.service);
        form.startEditRecord(QVariant::fromValue(sugar()));
        form.name()->setText(u"Salt"_s);
        QSignalSpy submitted(&form, &Form::submitted);
        form.submit();
        QTRY_VERIFY(!form.busy());
        // The server records the request before the form has dealt with the reply, hence the
        // second wait for busy() below. Without it the check for zero submits could pass simply by
        // coming too early.
        QTRY_COMPARE(f.server.requests().size(), 1);
        QTRY_VERIFY(!form.busy());
        QCOMPARE(submitted.size(), 0);
        QCOMPARE(form.name()->text(), u"Salt"_s);
        QCOMPARE(f.noticeTexts(), QStringList{u"An item named 'Salt' already exists."_s});
        // A 409 alone does not mark the barcode field. This one is about the name, so it shows as
        // a notice; the "on another item" row of theBarcodeField covers the other case.
        QCOMPARE(form.barcodes()->error(), QString());
    }

    // The Barcode field takes codes apart by commas or blanks; a code the server would refuse
    // is told under the field before anything is sent, and a code the server finds on
    // another item is told there in the server's words.
    void theBarcodeField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<FakeHttpServer::Answer>("reply"); // none: nothing may be sent
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QString>("error");
        FakeHttpServer::Answer none;
        // Status 0 is no HTTP status, so it can mark the rows in which the form must refuse by
        // itself.
        none.status = 0;
        // A comma, a double blank and a line break all separate codes. The repeated 4006381333931
        // is sent once, at its first place, and ab-12 keeps its small letters.
        QTest::addRow("codes apart, one twice")
            << u"4006381333931, ab-12  4006381333931\n96385074"_s << done(u"Item 'Tea' created."_s)
            << QJsonValue(QJsonArray{u"4006381333931"_s, u"ab-12"_s, u"96385074"_s}) << QString();
        // Undefined is what value() returns for an absent key, so neither null nor an empty array
        // would pass.
        QTest::addRow("no codes") << u" "_s << done(u"Item 'Tea' created."_s) << QJsonValue(QJsonValue::Undefined)
                                  << QString();
        // One bad code stops the whole submit, even beside a good one. For 400638133393 the
        // weighted sum is 20 + 3 * 23 = 89, so the check digit is 1 and the ending 2 is wrong.
        QTest::addRow("a wrong check digit") << u"4006381333931 4006381333932"_s << none << QJsonValue()
                                             << u"The barcode '4006381333932' has a wrong check digit."_s;
        QTest::addRow("too short") << u"ab1"_s << none << QJsonValue()
                                   << u"A barcode must be 4 to 32 characters long ('ab1')."_s;
        const QString taken = u"The barcode '2000000000015' is already on 'Sugar 1kg'."_s;
        // This code passes the form's own checks (2 + 3 * 1 = 5, check digit 5), so it does reach
        // the server, whose words must then appear unchanged under the field.
        QTest::addRow("on another item") << u"2000000000015"_s
                                         << FakeHttpServer::envelope(409, taken, QJsonValue(), u"error"_s)
                                         << QJsonValue(QJsonArray{u"2000000000015"_s}) << taken;
    }

    void theBarcodeField()
    {
        QFETCH(QString, typed);
        QFETCH(FakeHttpServer::Answer, reply);
        QFETCH(QJsonValue, sent);
        QFETCH(QString, error);
        Fixture f;
        QVERIFY(f.ready());
        const bool sends = reply.status != 0;
        if (sends)
            f.server.script({reply});
        AddItemForm form;
        form.setService(&f.service);
        QSignalSpy submitted(&form, &Form::submitted);
        form.name()->setText(u"Tea"_s);
        form.barcodes()->setText(typed);
        form.submit();
        // A refusal is complete when submit() returns, and lastBody() could not be used here as no
        // request exists.
        if (!sends) {
            QCOMPARE(form.barcodes()->error(), error);
            QVERIFY(f.quiet());
            QVERIFY(f.server.requests().isEmpty());
            return;
        }
        // The wait is on the request and busy(), not on submitted, because the refused row must
        // not emit that signal.
        QTRY_COMPARE(f.server.requests().size(), 1);
        QTRY_VERIFY(!form.busy());
        QCOMPARE(lastBody(f.server).value(u"barcodes"_s), sent);
        QCOMPARE(form.barcodes()->error(), error);
        QCOMPARE(submitted.size(), error.isEmpty() ? 1 : 0);
        // The text stays exactly as typed after success and refusal alike, repeats and line break
        // included.
        QCOMPARE(form.barcodes()->text(), typed);
    }

    // An edit shows the item's codes; it sends them only once they are changed, whole.
    void anEditReplacesTheCodesOnlyWhenTheyChange()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({done(u"Item 'Sugar 1kg' updated."_s)});
        EditItemForm form;
        form.setService(&f.service);
        form.startEditRecord(QVariant::fromValue(sugar()));
        // The codes are joined with a comma and a blank, a form the field can take apart again.
        QCOMPARE(form.barcodes()->text(), u"2000000000015, AB-12"_s);
        form.barcodes()->setText(u"AB-12"_s);
        QSignalSpy submitted(&form, &Form::submitted);
        form.submit();
        QTRY_COMPARE(submitted.size(), 1);
        // The remaining code is sent as the complete new list, not as a note of which code was
        // removed.
        QCOMPARE(lastBody(f.server).value(u"barcodes"_s), QJsonValue(QJsonArray{u"AB-12"_s}));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestItemForms)
#include "tst_itemforms.moc"
