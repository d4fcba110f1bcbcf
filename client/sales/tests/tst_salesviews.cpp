// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"
#include "client/kit/liststatus.h"
#include "client/sales/daysummary.h"
#include "client/sales/salelistmodel.h"
#include "client/sales/salerows.h"
#include "client/sales/salestotalsmodel.h"
#include "client/sales/saletexts.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds sales by hand and checks the rows, texts, colours, totals and signals that the sales
// models and text builders derive from them. A SaleSpec becomes JSON in makeSale and is read back
// by Sale::fromJson, so the tests depend on its parsing too. dayOfTwoShops is the shared fixture
// and ofStore cuts it down to one shop. Models take the full day and an observable day list
// through open, or the day list alone through follow, and a later set on that list must reach
// them. Many expected figures are sums over the fixture, so changing one sale there breaks several
// tests.
struct SaleSpec
{
    qint64 id;
    QString item;
    qint64 itemId;
    // The specs are filled by position, and itemId, store and seller share one type, so swapping
    // or reordering them still compiles and silently gives wrong data.
    qint64 store;
    qint64 seller;
    double quantity;
    double totalPrice;
    double totalProfit;
    QString createdAt; ///< time of day on 2024-09-11
    // Last and defaulted, so a live sale can leave it out and only a deleted one passes true.
    bool deleted = false;
};

// Unit price and unit profit are derived by dividing the totals, so quantity must not be zero:
// sale 1 has 220 / 2 = 110 and 27 / 2 = 13.5. The time must be written as HH:mm, since seconds are
// appended to it.
Sale makeSale(const SaleSpec &spec)
{
    // Only the flat names are given, with no nested item, admin or store object, so a seller reads
    // as "Seller 2". The date and the creation time are equal, so these sales were all recorded on
    // the day they were made.
    return Sale::fromJson(QJsonObject{
        {u"id"_s, spec.id},
        {u"item_name"_s, spec.item},
        {u"admin_name"_s, u"Seller %1"_s.arg(spec.seller)},
        {u"quantity"_s, spec.quantity},
        {u"unit_price"_s, spec.totalPrice / spec.quantity},
        {u"total_price"_s, spec.totalPrice},
        {u"unit_profit"_s, spec.totalProfit / spec.quantity},
        {u"total_profit"_s, spec.totalProfit},
        {u"date"_s, u"2024-09-11T"_s + spec.createdAt + u":00.000"_s},
        {u"created_at"_s, u"2024-09-11T"_s + spec.createdAt + u":00.000"_s},
        {u"isDeleted"_s, spec.deleted},
        {u"storeId"_s, spec.store},
        {u"itemsId"_s, spec.itemId},
        {u"adminId"_s, spec.seller},
    });
}

/// A day of two shops: store 1 is the chosen one.
QList<Sale> dayOfTwoShops()
{
    // Listed oldest first, while the models show newest first. Without deleted sale 4 the day has
    // profit 27 - 10 + 8 + 0 + 9 = 34, cash 560, quantity 11 and five items. Store 1 holds sales
    // 1, 3, 4 and 5; store 2 holds 2 and 6.
    return {
        makeSale({1, u"Sugar 1kg"_s, 3, 1, 2, 2, 220, 27, u"08:10"_s}),
        makeSale({2, u"Rice 2kg"_s, 4, 2, 3, 1, 150, -10, u"09:00"_s}),
        makeSale({3, u"sugar cane"_s, 5, 1, 2, 4, 40, 8, u"10:30"_s}),
        makeSale({4, u"Sugar 1kg"_s, 3, 1, 3, 1, 110, 13.5, u"11:45"_s, true}),
        makeSale({5, u"Soap"_s, 6, 1, 3, 3, 60, 0, u"12:00"_s}),
        makeSale({6, u"Brown sugar"_s, 7, 2, 2, 1, 90, 9, u"13:15"_s}),
    };
}

// Keeps the order and also the deleted sales: store 1 still includes sale 4, so leaving it out or
// showing it is up to the model under test.
QList<Sale> ofStore(const QList<Sale> &sales, qint64 store)
{
    QList<Sale> kept;
    for (const Sale &sale : sales) {
        if (sale.storeId == store)
            kept.append(sale);
    }
    return kept;
}

// Reads the ids through the model's own role, top row first, so one comparison checks filtering
// and order together.
QList<qint64> rowIds(const SaleListModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row).data(SaleListModel::SaleIdRole).toLongLong());
    return ids;
}

// Takes the base model class so that it serves any of the models; the base index() has no default
// column, hence the explicit 0.
QStringList rowTexts(const QAbstractItemModel &model, int role)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data(role).toString());
    return texts;
}

/// A language whose every sales text is its English between guillemets.
class MarkedTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QByteArray name(context);
        // Only these two contexts are marked. For others a null string is returned, which makes Qt
        // fall back to the source text.
        if (name == "SaleListModel" || name == "SaleTexts")
            return u"«"_s + QString::fromUtf8(source) + u"»"_s;
        return {};
    }
    // A QTranslator that has loaded no file counts as empty, and installTranslator then returns
    // false without announcing a language change. Saying false here is what lets the rewriting
    // test work.
    bool isEmpty() const override { return false; }
};

} // namespace

/// What the records sheet, the sale cards and the day's summary show, from lists of sales.
class TestSalesViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs cardTexts once for each row added here. The values of a row must follow the
    // order and the exact types of the columns, and QFETCH finds them by the column names.
    void cardTexts_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<bool>("deletedCard");
        QTest::addColumn<QStringList>("expected"); // store, seller, time, item, quantity, price, total
        QTest::addColumn<QColor>("times");
        QTest::addColumn<QStringList>("tiles"); // unit label, unit value, total label, total value
        // The totals agree with the unit values: 1234.5 × 110 = 135795 and 1234.5 × 13.5 =
        // 16665.75. The flat item name differs from the nested one on purpose, so a row shows
        // which of the two was used.
        const QJsonObject base{
            {u"id"_s, 9},
            {u"item_name"_s, u"Sugar 1kg (old name)"_s},
            {u"admin_name"_s, u"Dawit Alemu"_s},
            {u"quantity"_s, 1234.5},
            {u"unit_price"_s, 110},
            {u"total_price"_s, 135795},
            {u"unit_profit"_s, 13.5},
            {u"total_profit"_s, 16665.75},
            {u"date"_s, u"2024-09-11T14:30:00.000"_s},
            {u"created_at"_s, u"2024-09-11T14:30:00.412"_s},
            {u"store"_s, QJsonObject{{u"name"_s, u"Central Shop"_s}}},
            {u"item"_s, QJsonObject{{u"name"_s, u"Sugar 1kg"_s}}},
            {u"admin"_s, QJsonObject{{u"first_name"_s, u"Dawit"_s}, {u"last_name"_s, u"Alemu"_s}}},
        };
        // Nested names win over the flat ones, and the card shows only the seller's first name.
        // The time is written on the Ethiopian clock, six hours behind: 14:30 becomes 08:30 in the
        // day half.
        QTest::addRow("profit, nested names")
            << base << false << QStringList{u"Central Shop"_s, u"Dawit"_s, u"08:30 D"_s, u"Sugar 1kg"_s,
                                            u"1,234.5"_s,      u"110"_s,   u"135,795"_s}
            << SaleTexts::Green << QStringList{u"Unit Profit"_s, u"13.5"_s, u"Total Profit"_s, u"16,665.75"_s};

        // Without the nested objects the item and the seller fall back to the flat names, the
        // seller now in full, while the store has no flat name and stays empty.
        QJsonObject flat = base;
        flat.remove(u"item"_s);
        flat.remove(u"admin"_s);
        flat.remove(u"store"_s);
        flat[u"unit_profit"_s] = 0;
        flat[u"total_profit"_s] = 0;
        flat[u"created_at"_s] = u"2024-09-12T08:00:00.000"_s; // recorded the next day
        flat[u"date"_s] = u"2024-09-11T20:05:00.000"_s;
        // The leading 02 is the day of creation: 12 September 2024 is the second day of the
        // Ethiopian year. The time comes from the sale's date instead, 20:05 less six hours being
        // 02:05 at night. Zero profit keeps the label "Profit" although its colour is red.
        QTest::addRow("zero profit is red, names from the sale, made another day")
            << flat << false << QStringList{QString(),    u"Dawit Alemu"_s, u"02 02:05 N"_s, u"Sugar 1kg (old name)"_s,
                                            u"1,234.5"_s, u"110"_s,         u"135,795"_s}
            << SaleTexts::Red << QStringList{u"Unit Profit"_s, u"0"_s, u"Total Profit"_s, u"0"_s};
        // The same JSON as the row before with only the flag changed, so the missing day prefix
        // can come from nothing but the deleted card.
        QTest::addRow("deleted card: no creation day")
            << flat << true << QStringList{QString(),    u"Dawit Alemu"_s, u"02:05 N"_s, u"Sugar 1kg (old name)"_s,
                                           u"1,234.5"_s, u"110"_s,         u"135,795"_s}
            << SaleTexts::Red << QStringList{u"Unit Profit"_s, u"0"_s, u"Total Profit"_s, u"0"_s};

        // A loss changes the label and still keeps the minus sign, so the text reads "Total Loss"
        // with -3,086.25, which is 1234.5 × -2.5.
        QJsonObject loss = base;
        loss[u"unit_profit"_s] = -2.5;
        loss[u"total_profit"_s] = -3086.25;
        QTest::addRow("loss keeps its sign")
            << loss << false << QStringList{u"Central Shop"_s, u"Dawit"_s, u"08:30 D"_s, u"Sugar 1kg"_s,
                                            u"1,234.5"_s,      u"110"_s,   u"135,795"_s}
            << SaleTexts::Red << QStringList{u"Unit Loss"_s, u"-2.5"_s, u"Total Loss"_s, u"-3,086.25"_s};

        // An empty object must still parse: absent texts become empty strings, absent numbers
        // become "0", and the zero profit gives red.
        QTest::addRow("nothing known") << QJsonObject{} << false
                                       << QStringList{QString(), QString(), QString(), QString(),
                                                      u"0"_s,    u"0"_s,    u"0"_s}
                                       << SaleTexts::Red
                                       << QStringList{u"Unit Profit"_s, u"0"_s, u"Total Profit"_s, u"0"_s};
    }

    void cardTexts()
    {
        QFETCH(QJsonObject, json);
        QFETCH(bool, deletedCard);
        QFETCH(QStringList, expected);
        QFETCH(QColor, times);
        QFETCH(QStringList, tiles);
        const SaleTexts texts = SaleTexts::of(Sale::fromJson(json), deletedCard);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list into several macro arguments at its commas.
        QCOMPARE((QStringList{texts.storeName, texts.sellerName, texts.time, texts.itemName, texts.quantity,
                              texts.unitPrice, texts.totalPrice}),
                 expected);
        QCOMPARE(texts.timesColor, times);
        // In the details a deleted card's times are red whatever the profit; a live card uses the
        // same colour in both places.
        QCOMPARE(texts.detailsTimesColor, deletedCard ? SaleTexts::Red : times);
        QCOMPARE((QStringList{texts.unitProfitLabel, texts.unitProfit, texts.totalProfitLabel, texts.totalProfit}),
                 tiles);
    }

    // Separates a null reason, which hides the section, from an empty one, which keeps the section
    // and fills it with a sentence naming the seller.
    void detailsTitlesAndReasons_data()
    {
        QTest::addColumn<QJsonValue>("reason");
        QTest::addColumn<bool>("hasSection");
        QTest::addColumn<QString>("text");
        QTest::addRow("given") << QJsonValue(u"typed twice"_s) << true << u"typed twice"_s;
        QTest::addRow("empty") << QJsonValue(u""_s) << true << u"No Reason Defined By `Dawit Alemu`"_s;
        QTest::addRow("null") << QJsonValue() << false << QString();
    }

    void detailsTitlesAndReasons()
    {
        QFETCH(QJsonValue, reason);
        QFETCH(bool, hasSection);
        QFETCH(QString, text);
        // One sale is read both as a deleted and as a live card, so the differences below come
        // from the flag passed to SaleTexts::of and not from the data.
        const Sale sale = Sale::fromJson(QJsonObject{
            {u"date"_s, u"2024-09-11T14:30:00.000"_s},
            {u"isDeleted"_s, true},
            {u"deleteReason"_s, reason},
            {u"note"_s, u""_s},
            {u"admin"_s, QJsonObject{{u"first_name"_s, u"Dawit"_s}, {u"last_name"_s, u"Alemu"_s}}},
        });
        const SaleTexts deleted = SaleTexts::of(sale, true);
        QCOMPARE(deleted.hasDeleteReason, hasSection);
        QCOMPARE(deleted.deleteReason, text);
        QCOMPARE(deleted.detailsTitle, u"08:30 D"_s);
        QCOMPARE(deleted.sellerFullName, u"Dawit Alemu"_s);
        QVERIFY(!deleted.hasNote);       // an empty note shows no mark on the card
        QVERIFY(deleted.hasNoteSection); // but the details still show the section
        // As a live card the title is the 24-hour time, and the delete reason stays hidden even in
        // the rows where the sale carries one.
        const SaleTexts live = SaleTexts::of(sale, false);
        QCOMPARE(live.detailsTitle, u"14:30"_s);
        QVERIFY(!live.hasDeleteReason);
    }

    // Opening a tab shows the full list, then at once the followed day list (the chosen
    // store); a search goes through every store's sales, and clearing it shows them all.
    void recordsTabFollowsTheDayListAndSearchesTheFullList()
    {
        ObservableValue<QList<Sale>> dayList(ofStore(dayOfTwoShops(), 1));
        SaleListModel records(SaleListModel::Kind::Records);
        // The tester checks the model's structure and signals on every change and reports a fault
        // as a test failure. It is attached before open so that the first filling is covered too.
        QAbstractItemModelTester tester(&records);
        QVERIFY(!records.loaded());
        records.open(dayOfTwoShops(), dayList);
        QVERIFY(records.loaded());
        // Store 1 has sales 1, 3, 4 and 5; the deleted 4 drops out and the rest are turned round,
        // newest first.
        QCOMPARE(rowIds(records), (QList<qint64>{5, 3, 1}));
        QCOMPARE(records.header(), u"Sales Record • 3 sales"_s);

        // The case of the typed text does not matter: "SUG" finds both "Sugar 1kg" and "sugar
        // cane". Deleted sale 4 has a matching name and is still left out.
        records.search(u"SUG"_s);
        QCOMPARE(rowIds(records), (QList<qint64>{3, 1})); // prefix only: "Brown sugar" is not found
        // Rice was sold in store 2, so finding it shows that the search looks beyond the followed
        // list of store 1.
        records.search(u"r"_s);
        QCOMPARE(rowIds(records), (QList<qint64>{2}));
        QCOMPARE(records.header(), u"Sales Record • 1 sale"_s);
        records.search(u"x"_s);
        QCOMPARE(records.count(), 0);
        QCOMPARE(records.header(), u"Sales Record • 0 sales"_s);
        records.search(QString());
        QCOMPARE(rowIds(records), (QList<qint64>{6, 5, 3, 2, 1}));

        // With no search typed, a new day list takes the place of the full list that clearing the
        // search had brought up.
        dayList.set(ofStore(dayOfTwoShops(), 2));
        QCOMPARE(rowIds(records), (QList<qint64>{6, 2}));
    }

    // A new day list while a search is typed (a sale deleted from the found ones) keeps the
    // search: the tab shows what the box says, from the day as it now stands.
    void aNewDayListKeepsTheSearch()
    {
        QList<Sale> day = dayOfTwoShops();
        ObservableValue<QList<Sale>> dayList(ofStore(day, 1));
        SaleListModel records(SaleListModel::Kind::Records);
        SaleListModel deleted(SaleListModel::Kind::Deleted);
        SalesTotalsModel combined(SalesTotalsModel::Kind::Combined);
        records.open(day, dayList);
        deleted.open(day, dayList);
        combined.open(day, dayList);
        // The search is set through the property by name, as a view would bind it, and QObject is
        // the common type that lets one loop serve both model classes. A misspelt name would only
        // create a dynamic property, and the row checks after it would fail.
        for (QObject *tab : std::initializer_list<QObject *>{&records, &deleted, &combined})
            tab->setProperty("query", u"sug"_s);
        QCOMPARE(rowIds(records), (QList<qint64>{3, 1}));

        // Index 2 is the sale with id 3, rebuilt with the same values but marked deleted.
        day[2] = makeSale({3, u"sugar cane"_s, 5, 1, 2, 4, 40, 8, u"10:30"_s, true});
        // Only store 1's list is published. Sale 3 must leave the records and the combined tab and
        // join the deleted tab, each still narrowed to names starting with "sug".
        dayList.set(ofStore(day, 1));
        QCOMPARE(records.query(), u"sug"_s);
        QCOMPARE(rowIds(records), QList<qint64>{1});
        QCOMPARE(rowIds(deleted), (QList<qint64>{4, 3}));
        QCOMPARE(rowTexts(combined, SalesTotalsModel::NameRole), QStringList{u"Sugar 1kg"_s});

        records.search(QString());
        // Sales 6 and 2 belong to store 2 and were not in the new day list, yet they are back,
        // while sale 3 stays gone: clearing the search must not bring back its state from before
        // the deletion.
        QCOMPARE(rowIds(records), (QList<qint64>{6, 5, 2, 1}));
    }

    /// A sale handed over as its record, as an item's details hold their sales, reads as its
    /// row in the records; anything else reads as nothing.
    void aSaleRecordReadsAsItsRow()
    {
        const Sale sale = dayOfTwoShops().at(0);
        SaleListModel records(SaleListModel::Kind::Records);
        records.setShown({sale});
        const QVariantMap values = SaleRows::fromSale(QVariant::fromValue(sale), nullptr);
        const QHash<int, QByteArray> names = records.roleNames();
        // Equal sizes together with the loop below prove that the map has exactly the model's role
        // names as keys, none missing and none extra. A role added to only one side fails here.
        QCOMPARE(values.size(), names.size());
        for (auto name = names.cbegin(); name != names.cend(); ++name)
            QCOMPARE(values.value(QString::fromLatin1(name.value())), records.index(0).data(name.key()));
        QCOMPARE(values.value(u"itemName"_s).toString(), u"Sugar 1kg"_s);
        QVERIFY(!values.value(u"own"_s).toBool());
        // A variant holding something other than a sale gives an empty map, not a map of empty
        // values.
        QVERIFY(SaleRows::fromSale(QVariant(7), nullptr).isEmpty());
    }

    // Ownership and the right to open a card are separate: selling the sale makes it own, being
    // head makes it openable, and neither implies the other. A missing member stands for nobody
    // signed in.
    void deletedTabAndOwnership_data()
    {
        QTest::addColumn<std::optional<qint64>>("member");
        QTest::addColumn<bool>("head");
        QTest::addColumn<bool>("own");
        QTest::addRow("the seller") << std::optional<qint64>(3) << false << true;
        QTest::addRow("a head who did not sell it") << std::optional<qint64>(1) << true << false;
        QTest::addRow("signed out") << std::optional<qint64>() << false << false;
    }

    void deletedTabAndOwnership()
    {
        QFETCH(std::optional<qint64>, member);
        QFETCH(bool, head);
        QFETCH(bool, own);
        ObservableValue<QList<Sale>> dayList(dayOfTwoShops());
        SaleListModel deleted(SaleListModel::Kind::Deleted);
        deleted.setViewer(member, head);
        deleted.open(dayOfTwoShops(), dayList);
        // The deleted tab is the mirror of the records: of the six sales only number 4, sold by
        // seller 3, remains.
        QCOMPARE(rowIds(deleted), QList<qint64>{4});
        QCOMPARE(deleted.header(), u"Deleted Sales • 1 Sale"_s);
        const QModelIndex card = deleted.index(0);
        QCOMPARE(card.data(SaleListModel::OwnRole).toBool(), own);
        QCOMPARE(card.data(SaleListModel::CanOpenRole).toBool(), head);
        QCOMPARE(card.data(SaleListModel::SaleDayRole).toString(), u"2024-09-11"_s);
    }

    void sellerSheet_data()
    {
        QTest::addColumn<qint64>("seller");
        QTest::addColumn<QList<qint64>>("rows");
        // The tile texts end in a space, which is part of the expected value.
        QTest::addColumn<QStringList>("tiles"); // profit, cash, quantity, types
        QTest::addRow("seller 2") << qint64(2) << QList<qint64>{6, 3, 1}
                                  << QStringList{u"44 "_s, u"350 "_s, u"7 "_s, u"3 "_s};
        // Sales 5 and 2 give profit 0 - 10 = -10, cash 60 + 150 = 210 and quantity 3 + 1 = 4.
        // Counting deleted sale 4 would make them 3.5, 320 and 5, with three types in place of
        // two.
        QTest::addRow("seller 3, a deleted sale left out")
            << qint64(3) << QList<qint64>{5, 2} << QStringList{u"-10 "_s, u"210 "_s, u"4 "_s, u"2 "_s};
        QTest::addRow("nobody") << qint64(8) << QList<qint64>{} << QStringList{u"0 "_s, u"0 "_s, u"0 "_s, u"0 "_s};
    }

    void sellerSheet()
    {
        QFETCH(qint64, seller);
        QFETCH(QList<qint64>, rows);
        QFETCH(QStringList, tiles);
        ObservableValue<QList<Sale>> dayList(dayOfTwoShops());
        SaleListModel sheet(SaleListModel::Kind::Seller);
        sheet.setSeller(seller);
        // follow takes only the day list, with no separate full list, and the sheet is filled from
        // the list's present value without waiting for a change.
        sheet.follow(dayList);
        QCOMPARE(rowIds(sheet), rows); // the day list reversed
        QCOMPARE((QStringList{sheet.profitTile(), sheet.cashTile(), sheet.quantityTile(), sheet.typesTile()}), tiles);
    }

    void combinedTab()
    {
        ObservableValue<QList<Sale>> dayList(ofStore(dayOfTwoShops(), 1));
        SalesTotalsModel combined(SalesTotalsModel::Kind::Combined);
        QAbstractItemModelTester tester(&combined);
        combined.setHead(true);
        combined.open(dayOfTwoShops(), dayList);
        // Store 1, live: Sugar 1kg (27), sugar cane (8), Soap (0, still a profit); by profit.
        QCOMPARE(rowTexts(combined, SalesTotalsModel::NameRole),
                 (QStringList{u"Sugar 1kg"_s, u"sugar cane"_s, u"Soap"_s}));
        QCOMPARE(rowTexts(combined, SalesTotalsModel::ProfitLabelRole),
                 (QStringList{u"Profit"_s, u"Profit"_s, u"Profit"_s}));
        // Soap's profit is zero and its colour is green here, whereas a sale card shows zero
        // profit in red. The two rules differ, so they cannot share one comparison with zero.
        QCOMPARE(combined.index(2).data(SalesTotalsModel::ProfitColorRole).value<QColor>(), SaleTexts::Green);
        // The amounts are quantities summed per item. Sugar stays at 2, since the deleted sale of
        // one more is not added.
        QCOMPARE(rowTexts(combined, SalesTotalsModel::AmountRole), (QStringList{u"2"_s, u"4"_s, u"3"_s}));
        QCOMPARE(combined.header(), u"Combined Sales • 3 Items"_s);

        combined.search(u"r"_s); // every store: Rice, at a loss
        QCOMPARE(rowTexts(combined, SalesTotalsModel::ProfitLabelRole), QStringList{u"Loss"_s});
        QCOMPARE(rowTexts(combined, SalesTotalsModel::ProfitRole), QStringList{u"-10"_s});
        QCOMPARE(combined.index(0).data(SalesTotalsModel::ProfitColorRole).value<QColor>(), SaleTexts::Red);
        combined.search(QString());
        // Clearing the search shows the items of every store, not just store 1: the five live
        // sales are of five different items.
        QCOMPARE(combined.count(), 5);
        QVERIFY(combined.showProfit());
        // Profit is visible only to a head, and taking that away must act at once on a model that
        // is already open.
        combined.setHead(false);
        QVERIFY(!combined.showProfit());
    }

    void sellersTab()
    {
        ObservableValue<QList<Sale>> dayList(dayOfTwoShops());
        SalesTotalsModel sellers(SalesTotalsModel::Kind::Sellers);
        sellers.follow(dayList);
        QCOMPARE(rowTexts(sellers, SalesTotalsModel::NameRole), (QStringList{u"Seller 2"_s, u"Seller 3"_s}));
        // The subtitle counts quantity, not sales: seller 2 has 2 + 4 + 1 = 7 and seller 3 has 1 +
        // 3 = 4.
        QCOMPARE(rowTexts(sellers, SalesTotalsModel::SubtitleRole), (QStringList{u"7 Items"_s, u"4 Items"_s}));
        QCOMPARE(sellers.totalAt(0).types, 3);
        QCOMPARE(sellers.totalAt(1).sales.size(), 2); // the deleted sale counts nowhere
        // An emptied day list must clear the totals as well, leaving no seller behind from the
        // earlier list.
        dayList.set({});
        QCOMPARE(sellers.count(), 0);
    }

    // What a tab's list area says instead of cards, for every tab, day and outcome of its load.
    void whatAnEmptyTabSays_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QList<Sale>>("day");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("today");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<ListStatus::State>("state");
        QTest::addColumn<QString>("text");
        using State = ListStatus::State;
        const QList<Sale> sales = dayOfTwoShops();
        // A day that has sales but none to show: the records must treat it like an empty day.
        const QList<Sale> onlyDeleted{makeSale({4, u"Sugar 1kg"_s, 3, 1, 3, 1, 110, 13.5, u"11:45"_s, true})};
        QTest::addRow("records") << u"records"_s << sales << QString() << true << false << State::Shown << QString();
        QTest::addRow("records, none today")
            << u"records"_s << QList<Sale>() << QString() << true << false << State::Empty << u"No sales yet today."_s;
        QTest::addRow("records, none that day") << u"records"_s << QList<Sale>() << QString() << false << false
                                                << State::Empty << u"No sales on this day."_s;
        QTest::addRow("records, only a deleted one")
            << u"records"_s << onlyDeleted << QString() << true << false << State::Empty << u"No sales yet today."_s;
        QTest::addRow("records, no match")
            << u"records"_s << sales << u"xyz"_s << true << false << State::NoMatch << u"No sale matches 'xyz'"_s;
        // An empty day outranks the search: with nothing to search in, the text speaks of the day
        // and not of a missing match.
        QTest::addRow("records, a search of an empty day")
            << u"records"_s << QList<Sale>() << u"xyz"_s << true << false << State::Empty << u"No sales yet today."_s;
        QTest::addRow("records, the load failed")
            << u"records"_s << QList<Sale>() << QString() << true << true << State::Failed << u"Error Occured!"_s;
        // A failed load shows its error only when there is nothing to show; sales already held are
        // displayed as usual.
        QTest::addRow("records, failed but cached")
            << u"records"_s << sales << QString() << true << true << State::Shown << QString();
        // The first three sales are all live, so the day is not empty but the deleted tab is.
        QTest::addRow("deleted, none today") << u"deleted"_s << sales.mid(0, 3) << QString() << true << false
                                             << State::Empty << u"No sale was deleted today."_s;
        QTest::addRow("deleted, none that day") << u"deleted"_s << QList<Sale>() << QString() << false << false
                                                << State::Empty << u"No sale was deleted on this day."_s;
        QTest::addRow("combined, none today")
            << u"combined"_s << QList<Sale>() << QString() << true << false << State::Empty << u"No sales yet today."_s;
        QTest::addRow("combined, no match")
            << u"combined"_s << sales << u"xyz"_s << true << false << State::NoMatch << u"No sale matches 'xyz'"_s;
        QTest::addRow("combined, the load failed")
            << u"combined"_s << QList<Sale>() << QString() << false << true << State::Failed << u"Error Occured!"_s;
        QTest::addRow("sellers, none today") << u"sellers"_s << QList<Sale>() << QString() << true << false
                                             << State::Empty << u"Nobody has sold anything yet today."_s;
        QTest::addRow("sellers, the load failed")
            << u"sellers"_s << QList<Sale>() << QString() << true << true << State::Failed << u"Error Occured!"_s;
    }

    void whatAnEmptyTabSays()
    {
        QFETCH(QString, tab);
        QFETCH(QList<Sale>, day);
        QFETCH(QString, search);
        QFETCH(bool, today);
        QFETCH(bool, failed);
        QFETCH(ListStatus::State, state);
        QFETCH(QString, text);
        ObservableValue<QList<Sale>> dayList(day);
        // Both kinds of model end in the same two comparisons, so only the status pointer and an
        // owner of type QObject outlive the branches. The owner must live until the end, because
        // the status is reached through the model.
        ListStatus *status = nullptr;
        std::unique_ptr<QObject> model;
        if (tab == u"records"_s || tab == u"deleted"_s) {
            auto list = std::make_unique<SaleListModel>(tab == u"records"_s ? SaleListModel::Kind::Records
                                                                            : SaleListModel::Kind::Deleted);
            // Before any list arrives the state is Loading, so that a tab not yet filled is not
            // taken for an empty day.
            QCOMPARE(list->status()->state(), ListStatus::State::Loading);
            list->setDayContext(today, failed);
            list->open(day, dayList);
            list->search(search);
            // Taken before the move, which leaves the local pointer null.
            status = list->status();
            model = std::move(list);
        } else {
            auto totals = std::make_unique<SalesTotalsModel>(tab == u"combined"_s ? SalesTotalsModel::Kind::Combined
                                                                                  : SalesTotalsModel::Kind::Sellers);
            QCOMPARE(totals->status()->state(), ListStatus::State::Loading);
            totals->setDayContext(today, failed);
            if (tab == u"combined"_s)
                totals->open(day, dayList);
            else
                totals->follow(dayList);
            totals->search(search);
            status = totals->status();
            model = std::move(totals);
        }
        QCOMPARE(status->state(), state);
        QCOMPARE(status->text(), text);
    }

    void daySummary_data()
    {
        QTest::addColumn<QList<Sale>>("dayList");
        QTest::addColumn<QStringList>("texts"); // label, profit, cash, quantity, types, percentage
        // The percentage is profit over cash: 34 / 560 gives 6.07 %. The deleted sale is in
        // neither figure.
        QTest::addRow("two shops") << dayOfTwoShops()
                                   << QStringList{u"Profit"_s, u"34"_s, u"560"_s, u"11"_s, u"5"_s, u"6.07 %"_s};
        // With neither profit nor cash the percentage is a plain 0, not the undefined result of 0
        // / 0.
        QTest::addRow("no sales") << QList<Sale>{}
                                  << QStringList{u"Profit"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0 %"_s};
        QTest::addRow("only deleted sales")
            << QList<Sale>{makeSale({4, u"Sugar 1kg"_s, 3, 1, 3, 1, 110, 13.5, u"11:45"_s, true})}
            << QStringList{u"Profit"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0 %"_s};
        // The sign carries over into the percentage: -10 / 150 gives -6.67 %, beside the label
        // "Loss".
        QTest::addRow("a loss") << QList<Sale>{makeSale({2, u"Rice 2kg"_s, 4, 2, 3, 1, 150, -10, u"09:00"_s})}
                                << QStringList{u"Loss"_s, u"-10"_s, u"150"_s, u"1"_s, u"1"_s, u"-6.67 %"_s};
    }

    void daySummary()
    {
        QFETCH(QList<Sale>, dayList);
        QFETCH(QStringList, texts);
        const QList<Sale> shown = DaySummary::shownSales(dayList);
        const DaySummary summary = DaySummary::of(shown);
        QCOMPARE((QStringList{summary.profitLabel(), summary.profitText(), summary.cashText(), summary.quantityText(),
                              summary.typesText(), summary.percentageText()}),
                 texts);
        // Checks newest first, with equal times allowed. Starting at 1 skips lists of fewer than
        // two sales, and every sale in these rows has a creation time, so the optional can be
        // dereferenced.
        for (qsizetype i = 1; i < shown.size(); ++i)
            QVERIFY(*shown.at(i - 1).createdAt >= *shown.at(i).createdAt);
    }

    // The cards keep their texts once made; a new language or a new way of writing dates has
    // them written again, and the views told, without a new day list.
    void aNewLanguageRewritesTheCards()
    {
        ObservableValue<QList<Sale>> dayList(ofStore(dayOfTwoShops(), 1));
        SaleListModel records(SaleListModel::Kind::Records);
        SaleListModel deleted(SaleListModel::Kind::Deleted);
        records.open(dayOfTwoShops(), dayList);
        deleted.setDayContext(true, false);
        // Store 2 has no deleted sale, so this tab stays empty and its status text can be watched
        // through the change of language.
        ObservableValue<QList<Sale>> noneDeleted(ofStore(dayOfTwoShops(), 2));
        deleted.open({}, noneDeleted);
        QCOMPARE(records.index(0).data(SaleListModel::UnitProfitLabelRole).toString(), u"Unit Profit"_s);
        // The spies are made after the models are filled, so the counts below hold only what the
        // language and date changes cause.
        QSignalSpy rewritten(&records, &QAbstractItemModel::dataChanged);
        QSignalSpy header(&records, &SaleListModel::shownChanged);
        QCOMPARE(deleted.status()->text(), u"No sale was deleted today."_s);
        QSignalSpy said(deleted.status(), &ListStatus::changed);

        MarkedTranslator marked;
        QVERIFY(QCoreApplication::installTranslator(&marked));
        // Installing a translator sends the language change straight away, so no event loop has to
        // run. Exactly one signal is expected: a second would mean that the cards were written
        // twice.
        QCOMPARE(rewritten.count(), 1);
        QCOMPARE(header.count(), 1);
        QCOMPARE(said.count(), 1);
        QCOMPARE(records.index(0).data(SaleListModel::UnitProfitLabelRole).toString(), u"«Unit Profit»"_s);
        QCOMPARE(records.header(), u"«Sales Record • 3 sales»"_s);
        QCOMPARE(deleted.status()->text(), u"«No sale was deleted today.»"_s);
        QCOMPARE(rowIds(records), (QList<qint64>{5, 3, 1}));

        QVERIFY(QCoreApplication::removeTranslator(&marked));
        QCOMPARE(records.index(0).data(SaleListModel::UnitProfitLabelRole).toString(), u"Unit Profit"_s);
        QCOMPARE(deleted.status()->text(), u"No sale was deleted today."_s);

        // The date options are shared by the whole process, so the present value is kept and put
        // back for whatever runs later.
        const DateOptions before = CurrentDateOptions::value();
        CurrentDateOptions::setLanguage(FormatLanguage::am);
        CurrentDateOptions::set(before);
        // One rewrite each for installing the translator, removing it, changing the date language
        // and restoring the options.
        QCOMPARE(rewritten.count(), 4);
    }

    // A profit of 5 on a price of 0 must give infinity, not 0 or an error, so code that displays
    // the percentage has to expect a value that is not finite.
    void profitWithoutCashIsInfinite()
    {
        const Sale gift = Sale::fromJson(QJsonObject{{u"total_price"_s, 0}, {u"total_profit"_s, 5}});
        QVERIFY(std::isinf(DaySummary::of({gift}).percentage));
    }
};

// The guiless main creates a QCoreApplication, which installing translators needs; QColor is a
// plain value and works without a GUI application. As the test class is defined in a .cpp file,
// its moc output has to be included below.
QTEST_GUILESS_MAIN(TestSalesViews)
#include "tst_salesviews.moc"
