// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"
#include "client/calendar/dateformat.h"
#include "tests/support/apiprobe.h"
#include "tests/support/pagedriver.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 20000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 20000)

/// The Ethiopian months by their own names, against a real ovra-server with its demo
/// organisation: the sales page's Gregorian day tabs and the expenses page's tabs carry "GC"
/// while the expenses list names the Ethiopian months, and the default writes both as ever.
/// Pictures at 420 and 1100 pixels under datenames/ in $OVRA_TEST_ARTIFACTS.
class TestDateNamesPages : public QObject, public PageDriver
{
    Q_OBJECT

    /// The texts of a tab bar's tabs, left to right.
    static QStringList tabTexts(QQuickItem *bar)
    {
        QStringList texts;
        const int count = bar->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *tab = nullptr;
            QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem *, tab), Q_ARG(int, i));
            texts.append(tab ? tab->property("text").toString() : QString());
        }
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startDemo(u"datenames"_s));
        // A recurring expense of the shop the pages show, since ten days ago: each day tab of
        // the expenses has its row.
        ApiProbe probe(server().baseUrl());
        const QString token = probe.login(headEmail(), headPassword());
        const QString start = QDate::currentDate().addDays(-10).toString(u"yyyy-MM-dd"_s);
        const auto added = probe.call("POST", u"/expenses"_s,
                                      {{u"reason"_s, u"Guard"_s},
                                       {u"amount"_s, 300},
                                       {u"period"_s, u"Daily"_s},
                                       {u"start_date"_s, start},
                                       {u"store_id"_s, 1}},
                                      token);
        QCOMPARE(added.status, 201);
    }

    void init() { failOnQmlWarnings(); }
    void cleanup() { CurrentDateOptions::set({}); }

    void gregorianDatesAreMarked_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("latin");
        QTest::addRow("420-latin") << 420 << true;
        QTest::addRow("1100-latin") << 1100 << true;
        QTest::addRow("420-as-always") << 420 << false;
    }

    void gregorianDatesAreMarked()
    {
        QFETCH(int, width);
        QFETCH(bool, latin);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        client->dateNames().setMonthNames(latin ? EthiopianMonthNames::latin : EthiopianMonthNames::gregorianStyle);
        QQuickWindow *window = client->window();
        QVERIFY(showAt(*client, width, ThemeModes::Light));
        client->stores().chooseStore(1);

        QVERIFY(openPage(*client, u"/sales"_s, u"salesPage"_s));
        QQuickItem *dayTabs = item(window, u"dayTabs"_s);
        QVERIFY(dayTabs);
        QTRY_COMPARE(dayTabs->property("count").toInt(), 30);
        const QStringList days = tabTexts(dayTabs);
        QCOMPARE(days.last(), u"Today"_s);
        QCOMPARE(days.at(28), u"Yesterday"_s);
        QCOMPARE(days.at(27).endsWith(u" GC"_s), latin);
        QVERIFY(still(window));
        QVERIFY(save(window, u"sales-day-tabs-"_s + tag));
        auto *choice = qobject_cast<QQuickItem *>(window->findChild<QObject *>(u"monthNamesChoice"_s));
        QVERIFY(choice);
        QCOMPARE(choice->property("currentIndex").toInt(), latin ? 1 : 0);
        QVERIFY(shoot(window, window->findChild<QObject *>(u"settingsSheet"_s), u"settings-"_s + tag));

        QVERIFY(openPage(*client, u"/expenses"_s, u"expensesPage"_s));
        QQuickItem *view = item(window, u"periodView-0"_s);
        QTRY_VERIFY(view && visualChild(view, u"dateTabs"_s));
        QQuickItem *dateTabs = visualChild(view, u"dateTabs"_s);
        QTRY_VERIFY(dateTabs->property("count").toInt() > 3);
        const QStringList dates = tabTexts(dateTabs);
        QCOMPARE(dates.at(dates.size() - 3).endsWith(u" GC"_s), latin);
        QQuickItem *guard = nullptr;
        QTRY_VERIFY((guard = visualChild(visualChild(view, u"expenseList"_s), u"expense-Guard"_s)));
        // "Daily • <its start, an Ethiopian date> • now"
        const QString line = guard->property("periodLine").toString();
        const QDateTime start(QDate::currentDate().addDays(-10), QTime(12, 0));
        const DateOptions options{FormatLanguage::en,
                                  latin ? EthiopianMonthNames::latin : EthiopianMonthNames::gregorianStyle};
        QVERIFY2(line.contains(::displayDate(start, u".M .d, .Y"_s, Calender::ec, options)), qPrintable(line));
        QVERIFY(!line.contains(u"GC"_s));
        QVERIFY(still(window));
        QVERIFY(save(window, u"expenses-"_s + tag));

        // The week's Gregorian range beside the tooltips' Ethiopian days: marked, and whole.
        QVERIFY(openPage(*client, u"/overview"_s, u"overviewPage"_s));
        QQuickItem *week = item(window, u"weekChart"_s);
        QVERIFY(week);
        QQuickItem *range = nullptr;
        QTRY_VERIFY((range = visualChild(week, u"chartRange"_s)) && !range->property("text").toString().isEmpty());
        QCOMPARE(range->property("text").toString().endsWith(u"GC"_s), latin);
        QVERIFY(still(window));
        QVERIFY(save(window, u"analytics-"_s + tag));
        QVERIFY2(!range->property("truncated").toBool(), qPrintable(range->property("text").toString()));
        QVERIFY(openPage(*client, u"/expenses"_s, u"expensesPage"_s));
        QTRY_VERIFY((view = item(window, u"periodView-0"_s)) && (dateTabs = visualChild(view, u"dateTabs"_s)));
        QTRY_VERIFY(dateTabs->property("count").toInt() > 3);

        // Back to the names as always: the tabs on screen lose their marks where they stand.
        if (latin) {
            client->dateNames().setMonthNames(EthiopianMonthNames::gregorianStyle);
            QTRY_VERIFY(!tabTexts(dateTabs).join(u'|').contains(u"GC"_s));
        }
    }
};

QTEST_MAIN(TestDateNamesPages)
#include "tst_datenamespages.moc"
