// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/branchesmodel.h"
#include "client/org/storeform.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "tests/support/clientharness.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The address defaults to a real value, so a store without one has to be asked for with an
// explicit null, as the storage in the list below does.
QJsonObject store(qint64 id, const QString &name, const QString &type, const QJsonValue &address = u"Bole"_s)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"address"_s, address}, {u"type"_s, type}};
}

// The storage stands between the two shops, so the order 1, 3, 2 differs from the grouped one. The
// branches test can then tell real grouping from rows merely copied in server order.
const QJsonArray TwoShopsOneStorage{store(1, u"Central Shop"_s, u"Shop"_s),
                                    store(3, u"Main Storage"_s, u"Storage"_s, QJsonValue()),
                                    store(2, u"Riverside Shop"_s, u"Shop"_s)};

FakeHttpServer::Answer storesAnswer(const QJsonValue &stores)
{
    return FakeHttpServer::envelope(200, QJsonValue(), stores);
}

} // namespace

/// The store list and the chosen store against a scripted server, and the rows,
/// actions and taps of the "Branches" sheet built from them.
class TestStoreController : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        StoreController stores{api, cache};
    };

private Q_SLOTS:
    void loadCachedChoosesTheOnlyStore_data()
    {
        QTest::addColumn<QJsonValue>("cached");
        QTest::addColumn<int>("count");
        // An id of -1 stands for no store chosen. It is expected both for an empty list and for
        // several stores; only a list of exactly one store chooses by itself.
        QTest::addColumn<qint64>("chosen");
        QTest::addRow("absent") << QJsonValue() << 0 << qint64(-1);
        QTest::addRow("one store") << QJsonValue(QJsonArray{store(7, u"Only"_s, u"Shop"_s)}) << 1 << qint64(7);
        QTest::addRow("three stores") << QJsonValue(TwoShopsOneStorage) << 3 << qint64(-1);
    }

    void loadCachedChoosesTheOnlyStore()
    {
        QFETCH(QJsonValue, cached);
        QFETCH(int, count);
        QFETCH(qint64, chosen);
        Fixture f;
        // The "absent" row writes nothing at all, so it tests a missing cache entry and not a
        // stored null.
        if (!cached.isNull())
            QCoro::waitFor(f.cache.write(u"stores"_s, cached));
        const QList<Store> loaded = QCoro::waitFor(f.stores.loadCached());
        QCOMPARE(loaded.size(), count);
        QCOMPARE(f.stores.count(), count);
        QCOMPARE(f.stores.chosenStoreIdValue(), chosen);
        QCOMPARE(f.stores.hasSingleStore(), count == 1);
        QCOMPARE(f.stores.showChosenName(), false); // one store: never; several: none chosen yet
    }

    void refreshKeepsAChosenIdEvenWhenItsStoreIsGone()
    {
        Fixture f;
        f.server.script({storesAnswer(TwoShopsOneStorage)});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        QCOMPARE(f.stores.chosenStoreIdValue(), -1); // several stores: none is chosen for the user
        QCOMPARE(QCoro::waitFor(f.cache.read(u"stores"_s)), QJsonValue(TwoShopsOneStorage));

        // The choice is only an id; the name is looked up in the current list, which is why the
        // two can come apart further down.
        f.stores.chooseStore(2);
        QCOMPARE(f.stores.chosenStoreName(), u"Riverside Shop"_s);
        QVERIFY(f.stores.showChosenName());

        // The chosen store is gone, and only one is left: the choice still stands.
        f.server.script({storesAnswer(QJsonArray{store(1, u"Central Shop"_s, u"Shop"_s)})});
        QVERIFY(QCoro::waitFor(f.stores.refresh(true)).has_value());
        QCOMPARE(f.stores.chosenStoreIdValue(), 2);
        // The id 2 is kept, but the refreshed list holds only store 1, so there is no store to
        // return and the name is empty. Callers must expect a chosen id without a store behind it.
        QVERIFY(!f.stores.chosenStore());
        QCOMPARE(f.stores.chosenStoreName(), QString());

        // With none chosen, a refresh to a single store chooses it.
        f.stores.chooseAll();
        QVERIFY(QCoro::waitFor(f.stores.refresh(true)).has_value());
        QCOMPARE(f.stores.chosenStoreIdValue(), 1);
        QVERIFY(!f.stores.showChosenName());
    }

    void failedRefreshChangesNothing()
    {
        Fixture f;
        f.server.script({storesAnswer(TwoShopsOneStorage)});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        // A choice other than the default makes a wrongly reset selection visible after the
        // failures below.
        f.stores.chooseStore(3);

        f.server.script({FakeHttpServer::envelope(500, u"Something went wrong"_s, QJsonValue(), u"error"_s)});
        QVERIFY(!QCoro::waitFor(f.stores.refresh()).has_value());
        QCOMPARE(f.stores.count(), 3);
        QCOMPARE(f.stores.chosenStoreIdValue(), 3);
        QCOMPARE(QCoro::waitFor(f.cache.read(u"stores"_s)), QJsonValue(TwoShopsOneStorage));
        QCOMPARE(f.notices.notices.last().text, u"Something went wrong"_s);

        // Nor does a list that cannot be read, which would otherwise stand in the cache.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"the server's store list cannot be read"_s));
        // One readable store followed by a bare number. Accepting the readable part would leave 1
        // store instead of 3 and overwrite the good cache entry.
        f.server.script({storesAnswer(QJsonArray{store(4, u"New Shop"_s, u"Shop"_s), 7})});
        QVERIFY(!QCoro::waitFor(f.stores.refresh()).has_value());
        QCOMPARE(f.stores.count(), 3);
        QCOMPARE(QCoro::waitFor(f.cache.read(u"stores"_s)), QJsonValue(TwoShopsOneStorage));
    }

    void addSendsNullsForWhatWasNotGivenAndRefreshesOnSuccess()
    {
        Fixture f;
        // The first answer is for the POST, the second for the refetch. That list holds only the
        // new store and nothing was chosen before, so store 9 ends up chosen.
        f.server.script({FakeHttpServer::envelope(201, u"Store created"_s, QJsonValue(), u"success"_s),
                         storesAnswer(QJsonArray{store(9, u"Piazza"_s, u"Shop"_s)})});
        QVERIFY(QCoro::waitFor(f.stores.addStore(u"Piazza"_s, std::nullopt, std::nullopt)));
        QCOMPARE(f.server.requests().size(), 2);
        const auto &post = f.server.requests().at(0);
        QCOMPARE(post.method, "POST"_ba);
        // Whole objects are compared, so address and type must be present as null; leaving the
        // keys out would make the comparison fail.
        QCOMPARE(QJsonDocument::fromJson(post.body).object(),
                 (QJsonObject{{u"name"_s, u"Piazza"_s}, {u"address"_s, QJsonValue()}, {u"type"_s, QJsonValue()}}));
        QCOMPARE(f.server.requests().at(1).target, "/api/stores"_ba);
        QCOMPARE(f.stores.chosenStoreIdValue(), 9);

        f.server.script({FakeHttpServer::envelope(422, u"name is required"_s, QJsonValue(), u"error"_s)});
        // The controller is called directly with a ready body, so no form checks the blank name
        // and the refusal comes from the server.
        QVERIFY(!QCoro::waitFor(f.stores.editStore(9, QJsonObject{{u"name"_s, u" "_s}})));
        QCOMPARE(f.server.requests().size(), 3); // no refresh after a refusal
        QCOMPARE(f.server.requests().at(2).method, "PATCH"_ba);
        QCOMPARE(f.server.requests().at(2).target, "/api/stores/9"_ba);
    }

    // Editing sends only what the user changed; a cleared address goes as null.
    void editSendsOnlyTheChangedFields_data()
    {
        QTest::addColumn<qint64>("storeId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QJsonObject>("sent");
        // Store 3 has a null address and the field is left empty. These must count as equal, or
        // renaming the storage would also send an address.
        QTest::addRow("name only, the storage keeps no address")
            << qint64(3) << u"Back Storage"_s << u"Storage"_s << QString()
            << QJsonObject{{u"name"_s, u"Back Storage"_s}};
        // Store 1 has the address "Bole", so here the same empty field is a real change and goes
        // out as null.
        QTest::addRow("address cleared") << qint64(1) << u"Central Shop"_s << u"Shop"_s << QString()
                                         << QJsonObject{{u"address"_s, QJsonValue()}};
        QTest::addRow("blank address is cleared too")
            << qint64(1) << u"Central Shop"_s << u"Shop"_s << u"  "_s << QJsonObject{{u"address"_s, QJsonValue()}};
        QTest::addRow("type and address") << qint64(1) << u"Central Shop"_s << u"Storage"_s << u"Piazza"_s
                                          << QJsonObject{{u"type"_s, u"Storage"_s}, {u"address"_s, u"Piazza"_s}};
        // Even without a change the test below expects a PATCH, with an empty object as its body,
        // and the submitted signal that ends the edit.
        QTest::addRow("nothing changed") << qint64(2) << u"Riverside Shop"_s << u"Shop"_s << u"Bole"_s << QJsonObject{};
    }

    void editSendsOnlyTheChangedFields()
    {
        QFETCH(qint64, storeId);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, address);
        QFETCH(QJsonObject, sent);
        Fixture f;
        // The form compares its fields with the stores in this list, so they must be loaded before
        // the edit starts. This fetch is request 0, which makes the PATCH request 1.
        f.server.script({storesAnswer(TwoShopsOneStorage)});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());

        StoreForm form;
        form.setStores(&f.stores);
        form.startEdit(storeId);
        QVERIFY(form.editing());
        // All three fields are set in every row, including those that keep their value, so what is
        // sent has to follow from comparing values and not from which field was touched.
        form.name()->setText(name);
        form.type()->setText(type);
        form.address()->setText(address);
        // The spy must exist before submit(), because it counts only the signals emitted after it
        // was made.
        QSignalSpy submitted(&form, &StoreForm::submitted);
        f.server.script({FakeHttpServer::envelope(200, u"Store updated"_s, QJsonValue(), u"success"_s),
                         storesAnswer(TwoShopsOneStorage)});
        form.submit();
        QTRY_COMPARE(submitted.count(), 1);
        const auto &patch = f.server.requests().at(1);
        QCOMPARE(patch.method, "PATCH"_ba);
        QCOMPARE(patch.target, "/api/stores/"_ba + QByteArray::number(storeId));
        QCOMPARE(QJsonDocument::fromJson(patch.body).object(), sent);

        // Adding afterwards starts from empty fields again.
        form.startAdd();
        // The form is reused, so both the edit mode and the texts of the edited store must be
        // gone; otherwise the next submit could change that store instead of adding one.
        QVERIFY(!form.editing());
        QVERIFY(form.name()->text().isEmpty() && form.address()->text().isEmpty() && form.type()->text().isEmpty());
    }

    // A new store is not made without its type: the form asks for it and sends nothing.
    void aNewStoreAsksForItsType()
    {
        Fixture f;
        StoreForm form;
        form.setStores(&f.stores);
        form.startAdd();
        form.name()->setText(u"Piazza"_s);
        QSignalSpy submitted(&form, &StoreForm::submitted);
        form.submit();
        QCOMPARE(form.type()->error(), StoreForm::typeRequiredText());
        // Waiting for quiet comes before the two checks for nothing, so that a request or signal
        // arriving late would still be noticed.
        QVERIFY(f.quiet());
        QCOMPARE(submitted.count(), 0);
        QVERIFY(f.server.requests().isEmpty());

        f.server.script({FakeHttpServer::envelope(201, u"Store created"_s, QJsonValue(), u"success"_s),
                         storesAnswer(QJsonArray{store(9, u"Piazza"_s, u"Storage"_s)})});
        // The same form is submitted again after its error, with the name typed earlier still in
        // place; only the missing type is added.
        form.type()->setText(u"Storage"_s);
        form.submit();
        QTRY_COMPARE(submitted.count(), 1);
        // Index 0 is the POST, as the rejected first submit left no request in the log.
        QCOMPARE(QJsonDocument::fromJson(f.server.requests().at(0).body).object().value(u"type"_s),
                 QJsonValue(u"Storage"_s));
    }

    void branchesGroupShopsBeforeStoragesAndTapsChoose()
    {
        Fixture f;
        SessionController session(f.api, f.cache, f.token);
        BranchesModel branches;
        // Attached before the first rows arrive, so the tester checks the signals of the refresh
        // and of every choice made by a tap.
        QAbstractItemModelTester tester(&branches);
        branches.setStores(&f.stores);
        branches.setSession(&session);
        QVERIFY(branches.empty());
        QCOMPARE(branches.emptyText(), u"No shops found! please create 1 to preceed!"_s);

        f.server.script({storesAnswer(TwoShopsOneStorage)});
        QVERIFY(QCoro::waitFor(f.stores.refresh()).has_value());
        QStringList titles;
        QStringList subtitles;
        // The count includes the headings: three stores in two groups give 5 rows, so row numbers
        // are not positions in the store list.
        for (int row = 0; row < branches.count(); ++row) {
            titles << branches.index(row).data(BranchesModel::TitleRole).toString();
            subtitles << branches.index(row).data(BranchesModel::SubtitleRole).toString();
        }
        QCOMPARE(titles,
                 (QStringList{u"Shops"_s, u"Central Shop"_s, u"Riverside Shop"_s, u"Storages"_s, u"Main Storage"_s}));
        // The last row is Main Storage, whose address is null; the model puts a fixed text in its
        // place.
        QCOMPARE(subtitles.last(), u"No Address"_s);
        QVERIFY(!branches.canManage()); // signed out: no add button, no "Edit"
        QVERIFY(!branches.showAllStores());

        QCOMPARE(branches.tap(0), BranchesModel::TapOutcome::Nothing); // a heading
        // Row 2 is Riverside Shop: the "Shops" heading is row 0 and Central Shop row 1. The tap
        // both chooses the store and tells the sheet to close.
        QCOMPARE(branches.tap(2), BranchesModel::TapOutcome::Close);
        QCOMPARE(f.stores.chosenStoreIdValue(), 2);
        QVERIFY(branches.index(2).data(BranchesModel::ChosenRole).toBool());
        // This was false before the tap: the entry for all stores appears once a single store has
        // been chosen.
        QVERIFY(branches.showAllStores());
        QCOMPARE(branches.tap(2), BranchesModel::TapOutcome::Nothing); // already chosen
        // Row 4 is Main Storage, after the "Storages" heading in row 3. Tapping a storage chooses
        // it like a shop, here id 3, but also asks for the stock to be opened.
        QCOMPARE(branches.tap(4), BranchesModel::TapOutcome::CloseAndOpenStock);
        QCOMPARE(f.stores.chosenStoreIdValue(), 3);
    }
};

// QCoro::waitFor and the retried comparisons need an event loop but no GUI, so the test runs on a
// core application.
QTEST_GUILESS_MAIN(TestStoreController)
#include "tst_storecontroller.moc"
