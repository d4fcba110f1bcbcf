// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/inventory.h"
#include "client/sales/receiptprinter.h"
#include "client/sales/salerows.h"
#include "client/sales/salesservice.h"
#include "client/shop/receiptsettings.h"
#include "tests/support/pagedriver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The sheets a sale card opens, hosted on their own.
const QByteArray SheetsHost = R"(
import QtQuick
import Ovra.Sales

Item {
    anchors.fill: parent
    SaleSheets {
        objectName: "sheets"
    }
}
)";

/// `qml` made in the window's engine and shown in it.
std::unique_ptr<QQuickItem> host(QQuickWindow *window, const QByteArray &qml)
{
    // Uses the engine that made the window, so the hosted item runs with the same imports and
    // singletons as the running client.
    QQmlComponent component(qmlEngine(window));
    // The QML comes from the byte array. The URL just gives it a name for error messages and a
    // base for relative paths, so no such file has to exist.
    component.setData(qml, QUrl::fromLocalFile(QDir::temp().filePath(u"ReceiptHost.qml"_s)));
    std::unique_ptr<QQuickItem> made(qobject_cast<QQuickItem *>(component.create()));
    if (!made) {
        qWarning() << component.errorString();
        return nullptr;
    }
    // The parent item puts it into the scene and the QObject parent ties it to the window's
    // content item. The returned pointer owns it too, so it must be dropped before the window is.
    // The test does so by declaring its host after the client.
    made->setParentItem(window->contentItem());
    made->setParent(window->contentItem());
    return made;
}

// The text of a PDF with its whitespace collapsed, or an empty text when the tool fails or takes
// over 30 seconds, which then fails the caller's check.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(u"pdftotext"_s, {path, u"-"_s});
    if (!process.waitForFinished(30'000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

/// Receipts from the running client against a real ovra-server: after a sale when the till
/// asks for it, and from a sale's details; saved as PDF and read back.
class TestReceiptPrint : public QObject, public PageDriver
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; scripts/bootstrap installs it");
        // Comes after the skip, so nothing is started on a machine that could not read the
        // receipts.
        QVERIFY(startDemo(u"receiptprint"_s));
    }

    void init() { failOnQmlWarnings(); }

    void afterTheSaleAndFromItsDetails()
    {
        // Declared before the client that is given it, so the folder outlives the client and is
        // deleted last.
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        // Fills the cache from the server first, because the rows below are read from the cache
        // alone.
        QVERIFY(QCoro::waitFor(client->inventory().fetchInventory(true)));
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        ReceiptSettings &settings = client->receiptSettings();
        // The settings are made before the sale, since the receipt is printed as part of recording
        // it.
        settings.setAfterSale(true);
        settings.setPaper(80);
        // The closing line is a single line: the break typed here is stored as a space, and the
        // receipt below must show it that way.
        settings.setClosingLine(u"Thank you,\ncome again!"_s);
        QCOMPARE(settings.closingLine(), u"Thank you, come again!"_s);

        const QList<Inventory> rows =
            QCoro::waitFor(client->inventory().cachedInventory(1)).value_or(QList<Inventory>{});
        QVERIFY(!rows.isEmpty() && rows.first().itemId && rows.first().item);
        const QString itemName = rows.first().item->name.value_or(QString());
        const QDate day = QDate::currentDate();
        QVERIFY(QCoro::waitFor(
            client->sales().recordSale(day, *rows.first().itemId, std::nullopt, Number(120), Number(2), 1)));
        // The new sale's id is not taken from recordSale(). The sale with the highest id among the
        // day's cached sales is the one just made, whatever else the demo data holds for today.
        std::optional<Sale> sold;
        for (const Sale &sale : QCoro::waitFor(client->sales().cachedDaySalesAll(day)))
            if (!sold || sale.id > sold->id)
                sold = sale;
        QVERIFY(sold && sold->id);

        // Printed right after the sale: no printer chosen, so into the receipts folder.
        const QString pdf = QDir(client->receipts().pdfFolder()).filePath(u"receipt-%1.pdf"_s.arg(*sold->id));
        // Checked without a wait: the file must be there by the time recording has finished and
        // the day's sales have been read.
        QVERIFY(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        for (const QString &expected : {u"Demo Trading"_s, u"Sale No. %1"_s.arg(*sold->id), itemName, u"2 × 120 240"_s,
                                        u"Total 240 BR"_s, u"Thank you, come again!"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" not in: "_s + text));
        if (const QString artefacts = qEnvironmentVariable("OVRA_TEST_ARTIFACTS"); !artefacts.isEmpty()) {
            QFile::remove(artefacts + u"/receipt-demo-80mm.pdf"_s);
            QFile::copy(pdf, artefacts + u"/receipt-demo-80mm.pdf"_s);
        }
        // Printing from the details writes the same file name, so the first file must go.
        // Otherwise the check after the click would find the old one.
        QVERIFY(QFile::remove(pdf));

        // From the details the head opens: "Print receipt".
        settings.setAfterSale(false);
        const auto sheetsHost = host(window, SheetsHost);
        QVERIFY(sheetsHost);
        QObject *sheets = sheetsHost->findChild<QObject *>(u"sheets"_s);
        QVariant opened;
        // Functions written in QML take and return QVariant when called by name, so the row and
        // the result are both passed as one.
        QVERIFY(QMetaObject::invokeMethod(
            sheets, "openDetails", Q_RETURN_ARG(QVariant, opened),
            Q_ARG(QVariant, SaleRows::fromSale(QVariant::fromValue(*sold), &client->session()))));
        QObject *details = settledSheet(window, u"saleDetailsSheet"_s);
        QVERIFY(details);
        QQuickItem *button = visibleItem(window, u"printReceiptButton"_s);
        QVERIFY(button);
        QVERIFY(save(window, u"receipt-details"_s));
        click(window, button);
        // The click starts the printing and returns, so the file is waited for.
        QTRY_VERIFY(QFile::exists(pdf));
        QVERIFY(pdfText(pdf).contains(u"Sale No. %1"_s.arg(*sold->id)));

        // A printer that has gone away prints nothing and says so.
        settings.setPrinter(u"No such printer"_s);
        // The same sale was printed a moment ago, so the printer's name is what makes this attempt
        // fail.
        QVERIFY(!QCoro::waitFor(client->receipts().printCached(day, *sold->id)));
    }
};

QTEST_MAIN(TestReceiptPrint)
#include "tst_receiptprint.moc"
