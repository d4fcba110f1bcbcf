// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/chartbarsmodel.h"
#include "client/analytics/chartrules.h"
#include "client/analytics/overviewservice.h"
#include "client/analytics/periodchart.h"
#include "client/calculator/calculator.h"
#include "client/model/isodatetime.h"
#include "client/money/amountformat.h"
#include "tests/support/apiprobe.h"
#include "tests/support/pagedriver.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

/// The GET requests the client has logged, counted while a test watches.
int g_overviewRequests = 0;
QtMessageHandler g_previousHandler = nullptr;

void countRequests(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "ovra.net") == 0 && message.startsWith(u"GET"_s) && message.contains(u"/overview/"_s))
        ++g_overviewRequests;
    if (qstrcmp(context.category, "ovra.net") != 0 && g_previousHandler)
        g_previousHandler(type, context, message);
}

struct Expected
{
    double profit = 0;
    double cash = 0;
    double expenses = 0;
};

/// Sums a period answer of the server the way the charts must: the first `slots`
/// elements, the chosen store's figures (all for -1), no expenses after `now`.
Expected sumAnswer(const QJsonArray &elements, int slots, qint64 store, const QDateTime &now)
{
    Expected sum;
    const auto counts = [store](const QJsonValue &id) { return store == -1 || id.toInteger(-2) == store; };
    for (int i = 0; i < std::min(slots, int(elements.size())); ++i) {
        const QJsonObject element = elements.at(i).toObject();
        for (const QJsonValue &sale : element.value(u"sales"_s).toArray()) {
            if (counts(sale[u"id"_s])) {
                sum.profit += sale[u"profit"_s].toDouble();
                sum.cash += sale[u"cash"_s].toDouble();
            }
        }
        if (*parseIsoDateTime(element.value(u"date"_s).toString()) > now)
            continue;
        for (const QJsonValue &expense : element.value(u"expenses"_s).toArray()) {
            if (counts(expense[u"id"_s]))
                sum.expenses += expense[u"amount"_s].toDouble();
        }
    }
    return sum;
}

/// Every name in the accessibility tree under `window`, as a screen reader walks it.
QStringList accessibleNames(QQuickWindow *window)
{
    QStringList names;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node)
            return;
        names.append(node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return names;
}

} // namespace

/// The analytics page and the calculator in the real client against a real ovra-server
/// with its demo organisation: the head's week and year match the server's own overview
/// answers, another store is summed again without a request, and the calculator is
/// typed from the keyboard. Pictures at 420 and 1100 pixels wide, light and dark, go to
/// $OVRA_TEST_ARTIFACTS (or the temporary folder) under analytics/. Any QML warning fails.
class TestAnalyticsPage : public QObject, public PageDriver
{
    Q_OBJECT

    static PeriodChart *chartOf(QQuickWindow *window, const QString &name)
    {
        QQuickItem *view = item(window, name);
        return view ? view->property("chart").value<PeriodChart *>() : nullptr;
    }

    /// Signs the head in and opens the analytics page; the page's quiet fetches are done.
    std::unique_ptr<ClientApp> openOverview(const QTemporaryDir &documents, int width, ThemeModes mode)
    {
        auto client = signedInClient(documents);
        if (!client || !showAt(*client, width, mode) || !openPage(*client, u"/overview"_s, u"overviewPage"_s))
            return nullptr;
        QQuickWindow *window = client->window();
        if (!QTest::qWaitFor(
                [&] {
                    PeriodChart *week = chartOf(window, u"weekChart"_s);
                    PeriodChart *year = chartOf(window, u"yearChart"_s);
                    return !client->overview().refreshing() && week && year && week->shownPeriod().size() == 7 &&
                           year->shownPeriod().size() == 12;
                },
                20000))
            return nullptr;
        return client;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startDemo(u"analytics"_s));
        QLoggingCategory::setFilterRules(u"ovra.net.debug=true"_s);
        g_previousHandler = qInstallMessageHandler(countRequests);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void init() { failOnQmlWarnings(); }

    void headSeesTheServersFiguresAndAnotherStoreWithoutARequest()
    {
        QTemporaryDir documents;
        auto client = openOverview(documents, 420, ThemeModes::Light);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        PeriodChart *week = chartOf(window, u"weekChart"_s);
        PeriodChart *year = chartOf(window, u"yearChart"_s);
        QCOMPARE(client->stores().chosenStoreIdValue(), -1); // three stores: none chosen, all summed

        // The server's own answers for the same periods, fetched by the test.
        const QDateTime now = client->overview().clock().now();
        ApiProbe probe(server().baseUrl());
        const QString token = probe.login(u"head@demo.example"_s, server().demoHeadPassword());
        QVERIFY(!token.isEmpty());
        const ApiProbe::Answer weekAnswer = probe.call("GET", OverviewService::weekPath(now.date()), {}, token);
        const ApiProbe::Answer yearAnswer = probe.call("GET", OverviewService::yearPath(now.date()), {}, token);
        QCOMPARE(weekAnswer.status, 200);
        QCOMPARE(yearAnswer.status, 200);
        const QJsonArray days = weekAnswer.data.toArray();
        const QJsonArray months = yearAnswer.data.toArray();
        QCOMPARE(days.size(), 7);
        QCOMPARE(months.size(), 13);

        for (const qint64 store : {qint64(-1), qint64(1), qint64(2)}) {
            const int before = g_overviewRequests;
            client->stores().chooseStore(store);
            for (const auto &[chart, answer, slots] : {std::tuple{week, days, 7}, std::tuple{year, months, 12}}) {
                const Expected expected = sumAnswer(answer, slots, store, now);
                QTRY_COMPARE(chart->totals().profit, expected.profit);
                QCOMPARE(chart->totals().cash, expected.cash);
                QCOMPARE(chart->totals().expenses, expected.expenses);
                QVERIFY(chart->headerText().contains(formatAmount(expected.profit - expected.expenses)));
            }
            if (store == -1) {
                // The demo sells every day: this week and this year have figures.
                QVERIFY(week->totals().cash > 0);
                QVERIFY(year->totals().cash > 0);
                continue;
            }
            QVERIFY(quiet(*client));
            QCOMPARE(g_overviewRequests, before); // summed again from the cache
        }
        QCOMPARE(item(window, u"chartRange"_s)->property("text").toString(), week->rangeText());
    }

    // A screen reader reaches what a sighted user reads: each chart's title with its net and
    // cash (or their masks), and every bar with its value.
    void figuresAreInTheAccessibilityTree()
    {
        QAccessible::setActive(true);
        QTemporaryDir documents;
        auto client = openOverview(documents, 1100, ThemeModes::Light);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        PeriodChart *week = chartOf(window, u"weekChart"_s);
        PeriodChart *year = chartOf(window, u"yearChart"_s);
        QVERIFY(week->totals().cash > 0);
        const auto header = [](const QString &title, PeriodChart *chart, const QString &cash) {
            return title + u", "_s + formatAmount(chart->totals().net()) + u", CASH • "_s + cash;
        };
        QStringList names = accessibleNames(window);
        QVERIFY2(names.contains(header(u"Weekly Profit"_s, week, formatAmount(week->totals().cash))),
                 qPrintable(names.join(u" | "_s)));
        QVERIFY(names.contains(header(u"Annual Profit"_s, year, formatAmount(year->totals().cash))));
        for (PeriodChart *chart : {week, year}) {
            ChartBarsModel *bars = chart->bars();
            QCOMPARE(bars->rowCount(), chart->slots().size());
            for (int row = 0; row < bars->rowCount(); ++row) {
                const QString expected = bars->index(row).data(ChartBarsModel::LabelRole).toString() + u' ' +
                                         formatAmount(chart->slots().at(row).net());
                QCOMPARE(bars->index(row).data(ChartBarsModel::AccessibleNameRole).toString(), expected);
                QVERIFY2(names.contains(expected), qPrintable(expected));
            }
        }

        // Masked, the header says the masks; a touched bar's tooltip is read whole.
        week->toggleMask();
        const int today = ChartRules::currentSlot(ChartRules::Period::week, client->overview().clock().now());
        int touched = today;
        while (touched > 0 && !ChartRules::hasTooltip(week->slots().at(touched)))
            --touched;
        week->touch(touched);
        QTRY_VERIFY(item(window, u"chartTooltip"_s)->isVisible());
        names = accessibleNames(window);
        QVERIFY(names.contains(u"Weekly Profit, ###, CASH • #,###"_s));
        QVERIFY(names.contains(week->tooltipAccessibleText()));
        QVERIFY(week->tooltipAccessibleText().startsWith(week->tooltipTitle() + u", "_s));
        week->touch(-1);
        week->toggleMask();
    }

    void screens_data() { addScreenRows(); }

    void screens()
    {
        QFETCH(int, width);
        QFETCH(ThemeModes, mode);
        const QString tag = screenTag();
        QTemporaryDir documents;
        auto client = openOverview(documents, width, mode);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(still(window)); // the bars' animation
        QVERIFY(save(window, u"overview-"_s + tag));

        PeriodChart *week = chartOf(window, u"weekChart"_s);
        const int today = ChartRules::currentSlot(ChartRules::Period::week, client->overview().clock().now());
        int touched = -1;
        for (int i = today; i >= 0 && touched < 0; --i) {
            if (ChartRules::hasTooltip(week->slots().at(i)))
                touched = i;
        }
        QVERIFY(touched >= 0);
        week->touch(touched);
        week->toggleMask();
        QTRY_VERIFY(item(window, u"chartTooltip"_s)->isVisible());
        QVERIFY(item(window, u"chartHeader"_s)->property("text").toString().contains(u"###"_s));
        QVERIFY(save(window, u"overview-tooltip-masked-"_s + tag));
        week->touch(-1);
        week->toggleMask();

        // The year chart, scrolled into view, with the colour legend open.
        QQuickItem *year = item(window, u"yearChart"_s);
        QQuickItem *scroller = item(window, u"overviewScroller"_s);
        QVERIFY(scroller);
        scroller->setProperty("contentY",
                              std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
        QQuickItem *legend = nullptr;
        for (QQuickItem *candidate : year->childItems()) {
            if (candidate->objectName() == u"chartLegend"_s)
                legend = candidate;
        }
        QVERIFY(legend);
        legend->setProperty("checked", true);
        QVERIFY(still(window)); // the tooltip's fade-in
        QVERIFY(save(window, u"overview-year-legend-"_s + tag));
        legend->setProperty("checked", false);
        QTRY_VERIFY(std::ranges::none_of(window->findChildren<QObject *>(u"chartLegendTip"_s),
                                         [](QObject *tip) { return tip->property("visible").toBool(); }));

        // The calculator, typed from the keyboard.
        client->router().push(u"/calculator"_s);
        QTRY_VERIFY(item(window, u"calculatorPage"_s));
        QVERIFY(settle(window));
        QQuickItem *page = item(window, u"calculatorPage"_s);
        QTRY_VERIFY(page->hasActiveFocus());
        Calculator &calculator = client->calculator();
        typeKeys(window, u"12+3"_s);
        QCOMPARE(calculator.expression(), u"12+3"_s);
        QCOMPARE(calculator.resultText(), u"15"_s);
        QTest::keyClick(window, Qt::Key_Escape); // clears, and stays on the page
        QCOMPARE(calculator.expression(), QString());
        QCOMPARE(client->router().location(), u"/calculator"_s);
        typeKeys(window, u"1250*4/3"_s);
        QTest::keyClick(window, Qt::Key_Backspace);
        typeKeys(window, u"8-"_s);
        QCOMPARE(calculator.expression(), u"1250×4÷8-"_s);
        QCOMPARE(calculator.resultText(), u"625"_s);
        QTest::keyClick(window, Qt::Key_Minus); // a second operator replaces the first
        QTest::keyClick(window, Qt::Key_Plus);
        typeKeys(window, u"1000.5"_s);
        QCOMPARE(calculator.resultText(), u"1,625.5"_s);
        QVERIFY(still(window));
        QVERIFY(save(window, u"calculator-"_s + tag));
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(calculator.expression(), u"1625.5"_s);
        QCOMPARE(calculator.resultText(), u"0"_s);
        // The keypad too: the copy key puts the typed number on the clipboard.
        QQuickItem *copy = item(window, u"key-CP"_s);
        QVERIFY(copy);
        click(window, copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"1,625.5"_s);
        QTest::keyClick(window, Qt::Key_Escape);
    }
};

QTEST_MAIN(TestAnalyticsPage)
#include "tst_analytics_page.moc"
