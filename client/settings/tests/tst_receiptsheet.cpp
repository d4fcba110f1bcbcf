// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/receiptsettings.h"
#include "tests/support/pagedriver.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The settings' "Receipts" sheet, hosted on its own.
const QByteArray SettingsHost = R"(
import QtQuick
import Ovra.Settings

Item {
    anchors.fill: parent
    ReceiptSheet {}
}
)";

/// `qml` made in the window's engine and shown in it.
std::unique_ptr<QQuickItem> host(QQuickWindow *window, const QByteArray &qml)
{
    QQmlComponent component(qmlEngine(window));
    component.setData(qml, QUrl::fromLocalFile(QDir::temp().filePath(u"ReceiptSheetHost.qml"_s)));
    std::unique_ptr<QQuickItem> made(qobject_cast<QQuickItem *>(component.create()));
    if (!made) {
        qWarning() << component.errorString();
        return nullptr;
    }
    made->setParentItem(window->contentItem());
    made->setParent(window->contentItem());
    return made;
}

} // namespace

/// The "Receipts" sheet of the settings in the running client against a real ovra-server.
class TestReceiptSheet : public QObject, public PageDriver
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo(u"receiptsheet"_s)); }

    void init() { failOnQmlWarnings(); }

    void settingsSheetKeepsTheTillsChoices()
    {
        QTemporaryDir documents;
        auto client = signedInClient(documents);
        QVERIFY(client);
        QQuickWindow *window = client->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto settingsHost = host(window, SettingsHost);
        QVERIFY(settingsHost);
        QObject *sheet = window->findChild<QObject *>(u"receiptSheet"_s);
        QVERIFY(sheet);
        QMetaObject::invokeMethod(sheet, "open");
        QVERIFY(risen(window, sheet));
        // The head writes the closing line; "Save as PDF" until a printer is chosen.
        QQuickItem *closing = visibleItem(window, u"receiptClosingLine"_s);
        QVERIFY(closing);
        type(window, closing, u"Thank you for shopping with us!"_s);
        click(window, visibleItem(window, u"receiptPaper80"_s));
        click(window, visibleItem(window, u"receiptAfterSaleSwitch"_s));
        QVERIFY(visibleItem(window, u"receiptPdfNote"_s));
        QVERIFY(save(window, u"receipt-settings"_s));
        QTRY_COMPARE(client->receiptSettings().closingLine(), u"Thank you for shopping with us!"_s);
        QCOMPARE(client->receiptSettings().paper(), 80);
        QVERIFY(client->receiptSettings().afterSale());

        // Kept for the till, not the account: a logout leaves them, the next start reads them.
        ReceiptSettings again(client->receiptSettings().filePath());
        QCOMPARE(again.closingLine(), u"Thank you for shopping with us!"_s);
        QCOMPARE(again.paper(), 80);
        QVERIFY(again.afterSale());
    }
};

QTEST_MAIN(TestReceiptSheet)
#include "tst_receiptsheet.moc"
