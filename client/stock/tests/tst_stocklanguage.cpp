// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"
#include "client/kit/formfield.h"
#include "client/model/inventorymovement.h"
#include "client/model/sale.h"
#include "client/stock/additemform.h"
#include "client/stock/addstockform.h"
#include "client/stock/itemgraph.h"
#include "client/stock/itemsalesmodel.h"
#include "client/stock/movementhistorymodel.h"
#include "client/stock/movementlistmodel.h"
#include "client/stock/stockpagemodel.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

/// Every text in "another language": the English between brackets.
class BracketTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would report itself as empty.
    // installTranslator() then returns false and sends no language change, and no model would be
    // told anything.
    bool isEmpty() const override { return false; }
    // Ignores context, disambiguation and plural count, and brackets whatever source text it gets.
    // Placeholders pass through untouched, so an argument filled in afterwards ends up inside the
    // brackets, as in "[by Hana Tesfaye]".
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return u'[' + QString::fromUtf8(source) + u']';
    }
};

const QJsonObject Signer{{u"first_name"_s, u"Hana"_s}, {u"last_name"_s, u"Tesfaye"_s}};

} // namespace

/// A language switch must reach what the stock view-models write when they are read: QML
/// re-evaluates only the bindings that translate by themselves, so each text here is told
/// anew (its property's signal, its rows' dataChanged) and read in the new language.
class TestStockLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAreToldAndReadAgain_data();
    void rowsAreToldAndReadAgain();
    void propertiesAreToldAndReadAgain();
    void rowsFollowTheDateOptions();
    void shownErrorsAreCheckedAgain();
};

// Each row names one of three models, a role and a row in it, and the text before and after the
// switch. Roles are cast to int because they come from different enums and share one column.
void TestStockLanguage::rowsAreToldAndReadAgain_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");

    QTest::newRow("movement badge") << u"movements"_s << int(MovementListModel::TypeTextRole) << 0 << u"TRANSFER"_s
                                    << u"[TRANSFER]"_s;
    QTest::newRow("movement by") << u"movements"_s << int(MovementListModel::ByTextRole) << 0 << u"by Hana Tesfaye"_s
                                 << u"[by Hana Tesfaye]"_s;
    QTest::newRow("movement without a day")
        << u"movements"_s << int(MovementListModel::DayHeaderRole) << 0 << u"No Date"_s << u"[No Date]"_s;
    QTest::newRow("sales day without a date")
        << u"sales"_s << int(ItemSalesModel::TitleRole) << 0 << u"No Date"_s << u"[No Date]"_s;
    // The graph in this test is given no sales, so its month labels have to be there without any
    // figures.
    QTest::newRow("graph month") << u"graph"_s << int(ItemGraph::MonthLabelRole) << 4 << u"MA"_s << u"[MA]"_s;
}

void TestStockLanguage::rowsAreToldAndReadAgain()
{
    QFETCH(QString, which);
    QFETCH(int, role);
    QFETCH(int, row);
    QFETCH(QString, english);
    QFETCH(QString, translated);

    MovementListModel movements;
    // There is no created_at here, which is what gives the "No Date" header; the sale below has no
    // date for the same reason.
    movements.setMovements(
        {InventoryMovement::fromJson({{u"movement_type"_s, u"TRANSFER"_s}, {u"quantity"_s, 2}, {u"admin"_s, Signer}})});
    ItemSalesModel sales;
    sales.setSales({Sale::fromJson({{u"item_name"_s, u"Sugar 1kg"_s}, {u"quantity"_s, 1}})});
    ItemGraph graph;
    // The casts give the branches a common type, as pointers to three different model classes do
    // not convert to one another.
    QAbstractItemModel *model = which == u"movements"_s ? static_cast<QAbstractItemModel *>(&movements)
                                : which == u"sales"_s   ? static_cast<QAbstractItemModel *>(&sales)
                                                        : static_cast<QAbstractItemModel *>(&graph);
    // Taken once and used through both switches, which relies on the rows staying in place while
    // only their texts change.
    const QModelIndex index = model->index(row, 0);
    QCOMPARE(model->data(index, role).toString(), english);

    // Must exist before the translator is installed: the language change is delivered during that
    // call, and the signal is expected by the time it returns.
    QSignalSpy told(model, &QAbstractItemModel::dataChanged);
    BracketTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QVERIFY(!told.isEmpty());
    QCOMPARE(model->data(index, role).toString(), translated);

    // Emptied so that switching back has to announce itself; signals left from the first switch
    // would satisfy the check.
    told.clear();
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(!told.isEmpty());
    QCOMPARE(model->data(index, role).toString(), english);
}

// The models have no session, clock or server here, so these texts and their signals must work on
// a model that has only been constructed.
void TestStockLanguage::propertiesAreToldAndReadAgain()
{
    StockPageModel stock;
    MovementHistoryModel history;
    ItemGraph graph;
    QSignalSpy noShortage(&stock, &StockPageModel::noShortageTextChanged);
    // The shortage heading is watched through rowsChanged and the graph's axis through
    // figuresChanged, the signals that also go with their data.
    QSignalSpy heading(&stock, &StockPageModel::rowsChanged);
    QSignalSpy end(&history, &MovementHistoryModel::endTextChanged);
    QSignalSpy axis(&graph, &ItemGraph::figuresChanged);

    BracketTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QVERIFY(!noShortage.isEmpty());
    QVERIFY(!heading.isEmpty());
    QVERIFY(!end.isEmpty());
    QVERIFY(!axis.isEmpty());
    QCOMPARE(stock.noShortageText(), u"[There is no shortage in any inventory!]"_s);
    // The bracket closes after "Items", so the number is part of the translated text and not put
    // in front of it.
    QCOMPARE(stock.shortageHeading(), u"[0 Items]"_s);
    QCOMPARE(history.endText(), u"[No More Inventory Movements History Found!]"_s);
    // A static function with no object to tell about a change: it is read anew, and 2,000 is
    // shortened to 2k and then translated.
    QCOMPARE(ItemGraph::axisLabel(2'000), u"[2k]"_s);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(stock.noShortageText(), u"There is no shortage in any inventory!"_s);
}

// The day header depends on the month name setting as well as on the language, so changing that
// setting has to reach the rows without any translator.
void TestStockLanguage::rowsFollowTheDateOptions()
{
    MovementListModel movements;
    movements.setMovements({InventoryMovement::fromJson(
        {{u"movement_type"_s, u"ADD"_s}, {u"created_at"_s, u"2024-09-11T08:00:00.000"_s}})});
    const QModelIndex first = movements.index(0, 0);
    QCOMPARE(movements.data(first, MovementListModel::DayHeaderRole).toString(), u"Wed, Sep 11, 2024"_s);

    QSignalSpy told(&movements, &QAbstractItemModel::dataChanged);
    CurrentDateOptions::setMonthNames(EthiopianMonthNames::latin);
    QVERIFY(!told.isEmpty());
    // Beside the Ethiopian dates of the details, the Gregorian day is marked.
    QCOMPARE(movements.data(first, MovementListModel::DayHeaderRole).toString(), u"Wed, Sep 11, 2024 GC"_s);
    // The setting is static and outlives this test's list, so it is put back; the header then
    // reads as it did at the start.
    CurrentDateOptions::setMonthNames(EthiopianMonthNames::gregorianStyle);
    QCOMPARE(movements.data(first, MovementListModel::DayHeaderRole).toString(), u"Wed, Sep 11, 2024"_s);
}

void TestStockLanguage::shownErrorsAreCheckedAgain()
{
    AddItemForm item;
    AddStockForm stock;
    // Both fields are still empty, so validate() returns false and leaves an error showing. That
    // gives the language switch something to rewrite.
    QVERIFY(!item.name()->validate());
    QVERIFY(!stock.price()->validate());
    // The quantity is empty too, but it has not been validated and so shows no error.
    QCOMPARE(stock.quantity()->error(), QString());

    BracketTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // validate() is not called again here: the form itself has to renew the errors already on
    // show.
    QCOMPARE(item.name()->error(), u"[Name is required]"_s);
    QCOMPARE(stock.price()->error(), u"[Unit Price Required!]"_s);
    // A field without an error stays without one: nothing is shown that the user did not ask for.
    QCOMPARE(stock.quantity()->error(), QString());
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(item.name()->error(), u"Name is required"_s);
}

// No GUI is needed, but an application object is, since translators are installed on it and it
// sends the language change.
QTEST_GUILESS_MAIN(TestStockLanguage)
#include "tst_stocklanguage.moc"
