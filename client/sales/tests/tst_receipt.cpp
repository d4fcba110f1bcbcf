// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/assets/appfonts.h"
#include "client/sales/receipt.h"
#include "client/sales/receiptlayout.h"

#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets a Receipt travel in a QVariant, which the data column and QFETCH below rely on. The macro
// has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(Receipt)

namespace {

// Builds a sale from the JSON form the client parses, so the receipt starts from parsed data. The
// total is quantity times price, 2 × 110 giving 220, and `credit` adds the keys that a sale on
// credit has on top.
Sale saleOf(const QString &item, double quantity, double price, QJsonObject credit = {})
{
    QJsonObject json{
        {u"id"_s, 900},
        {u"item_name"_s, item},
        {u"admin_name"_s, u"Dawit Alemu"_s},
        {u"quantity"_s, quantity},
        {u"unit_price"_s, price},
        {u"total_price"_s, quantity * price},
        {u"date"_s, u"2024-03-05T10:10:00.000"_s},
        {u"store"_s, QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Bole Shop"_s}, {u"address"_s, u"Bole Road 12"_s}}},
        {u"admin"_s, QJsonObject{{u"id"_s, 2}, {u"first_name"_s, u"Dawit"_s}, {u"last_name"_s, u"Alemu"_s}}},
    };
    // insert() replaces a key that is already there, so `credit` can also override one of the
    // fixed values above.
    for (auto it = credit.begin(); it != credit.end(); ++it)
        json.insert(it.key(), it.value());
    return Sale::fromJson(json);
}

// Turns each run of spaces and line breaks into one space, so column padding and wrapping do not
// matter: "Total      220 BR" at the end of a line reads as "Total 220 BR".
QString collapsed(QString text)
{
    return text.replace(QRegularExpression(u"\\s+"_s), u" "_s).trimmed();
}

} // namespace

/// The receipt as a customer reads it: rendered to PDF and read back with pdftotext, so what is
/// checked is the text that reached the page, not what the layout meant to draw.
class TestReceipt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The families must be registered before the first layout is drawn. A skip in initTestCase
        // skips the whole class, so a machine without the tool reports skipped tests and not
        // failed ones.
        QVERIFY(AppFonts::registerFamilies());
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; scripts/bootstrap installs it");
    }

    void readsBack_data()
    {
        QTest::addColumn<Receipt>("receipt");
        QTest::addColumn<int>("paper");
        // Each text must appear in the page's text, whitespace collapsed: a wrapped name reads
        // whole, only broken over lines.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("absent");

        const QString closing = u"Thank you, come again!"_s;
        // The sale's 10:10 is printed twice: in the Ethiopian calendar with its clock six hours
        // behind, hence 04:10, and in the Gregorian calendar as it stands.
        const QStringList header{u"Demo Trading"_s,          u"Bole Shop"_s,
                                 u"Bole Road 12"_s,          u"Sale No. 900"_s,
                                 u"Seller: Dawit Alemu"_s,   u"ማክሰኞ፣ የካቲት 26 2016 ዓ.ም 04:10 ቀ"_s,
                                 u"Tue 05 Mar 2024, 10:10"_s};

        Receipt one = Receipt::ofSale(saleOf(u"Sugar 1kg"_s, 2, 110), u"Demo Trading"_s, closing);
        QTest::newRow("one line, 58 mm") << one << 58
                                         << header + QStringList{u"Sugar 1kg"_s, u"2 × 110 220"_s, u"Total 220 BR"_s,
                                                                 closing}
                                         << QStringList{u"Paid"_s, u"Balance"_s};
        // Name, amounts and total are one string here, so on the wide roll nothing else may come
        // between them in reading order.
        QTest::newRow("one line, 80 mm") << one << 80 << QStringList{u"Sugar 1kg 2 × 110 220 Total 220 BR"_s}
                                         << QStringList{};

        // Lines and total are ready-made texts that nothing adds up when a line is appended. The
        // total is therefore set by hand: 220 + 1,250.5 + 7,200 = 8,670.5.
        Receipt many = Receipt::ofSale(saleOf(u"Sugar 1kg"_s, 2, 110), u"Demo Trading"_s, QString());
        const QString longName = u"Extra virgin olive oil from the hills of Tigray, cold pressed, five litre tin"_s;
        many.lines.append({longName, u"1 × 1,250.5"_s, u"1,250.5"_s});
        many.lines.append({u"Teff flour white 25kg sack"_s, u"3 × 2,400"_s, u"7,200"_s});
        many.total = u"8,670.5 BR"_s;
        for (int paper : {58, 80})
            QTest::addRow("many lines with long names, %d mm", paper)
                << many << paper
                << QStringList{longName, u"1 × 1,250.5 1,250.5"_s, u"Teff flour white 25kg sack 3 × 2,400 7,200"_s,
                               u"Total 8,670.5 BR"_s}
                << QStringList{};

        // Two at 300 make 600. With 200 paid, 400 is left, and all three amounts must be printed
        // beside the customer's name.
        const Receipt credit =
            Receipt::ofSale(saleOf(u"Rice 5kg"_s, 2, 300,
                                   {{u"customer_id"_s, 4},
                                    {u"paid"_s, 200},
                                    {u"balance"_s, 400},
                                    {u"customer"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Meron Girma"_s}}}}),
                            u"Demo Trading"_s, closing);
        QTest::newRow("credit sale") << credit << 58
                                     << QStringList{u"Total 600 BR"_s, u"Customer: Meron Girma"_s, u"Paid 200 BR"_s,
                                                    u"Balance 400 BR"_s}
                                     << QStringList{};
        // The sale has a customer id, but the 600 paid equals the total. Nothing is owed, so the
        // receipt must look like a cash sale, without customer, paid or balance.
        const Receipt paidInFull = Receipt::ofSale(
            saleOf(u"Rice 5kg"_s, 2, 300, {{u"customer_id"_s, 4}, {u"paid"_s, 600}}), u"Demo Trading"_s, QString());
        QTest::newRow("named customer, paid in full") << paidInFull << 58 << QStringList{u"Total 600 BR"_s}
                                                      << QStringList{u"Paid"_s, u"Balance"_s, u"Customer"_s};

        // The shop and seller are overwritten because saleOf() always gives them Latin names. The
        // labels stay English, so a line such as the seller's mixes both scripts.
        Receipt amharic = Receipt::ofSale(saleOf(u"ጤፍ ነጭ 25 ኪሎ"_s, 1, 2400), u"ዲሞ ንግድ"_s, u"እናመሰግናለን!"_s);
        amharic.shopName = u"ቦሌ ሱቅ"_s;
        amharic.seller = u"ዳዊት አለሙ"_s;
        QTest::newRow("Amharic names") << amharic << 80
                                       << QStringList{u"ዲሞ ንግድ"_s, u"ቦሌ ሱቅ"_s, u"Seller: ዳዊት አለሙ"_s, u"ጤፍ ነጭ 25 ኪሎ"_s,
                                                      u"እናመሰግናለን!"_s}
                                       << QStringList{};
    }

    void readsBack()
    {
        QFETCH(Receipt, receipt);
        QFETCH(int, paper);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, absent);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"receipt.pdf"_s);
        QVERIFY(ReceiptLayout(receipt, paper).writePdf(pdf));
        // Kept with the other test artefacts, to be looked at.
        if (const QString artefacts = qEnvironmentVariable("OVRA_TEST_ARTIFACTS"); !artefacts.isEmpty()) {
            // Makes a file name of the row's tag by turning each run of other characters into a
            // dash: "one line, 58 mm" becomes "one-line-58-mm".
            const QString name =
                QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression(u"\\W+"_s), u"-"_s);
            // QFile::copy() does not overwrite, so the copy of an earlier run has to go first or
            // it would stay in place.
            QFile::remove(artefacts + u"/receipt-"_s + name + u".pdf"_s);
            QFile::copy(pdf, artefacts + u"/receipt-"_s + name + u".pdf"_s);
        }

        // "-layout" keeps the columns of the page side by side and the final "-" sends the text to
        // standard output. If the tool fails the text is empty, and the first expected text
        // reports it.
        const QString text = collapsed(run({u"-layout"_s, pdf, u"-"_s}));
        for (const QString &expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + u" not in: "_s + text));
        for (const QString &unexpected : absent)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + u" in: "_s + text));

        // One page, as wide as the roll, and every word on it inside the printable width.
        const QString boxes = run({u"-bbox"_s, pdf, u"-"_s});
        const auto pages = QRegularExpression(u"<page width=\"([0-9.]+)\""_s).globalMatch(boxes);
        QList<double> widths;
        for (auto it = pages; it.hasNext();)
            widths.append(it.next().captured(1).toDouble());
        // A long receipt has to make the page longer and not start a second one, so exactly one
        // page element is expected.
        QCOMPARE(widths.size(), 1);
        // PDF sizes are in points, 72 to the inch of 25.4 mm. A 58 mm roll is about 164.4 points
        // wide, and rounding takes it back to 58.
        QCOMPARE(qRound(widths.first() * 25.4 / 72), paper);
        // The unprintable strip on either side, in points. The 80 mm roll prints 72 mm, leaving 4
        // mm or about 11.3 points a side; the 58 mm roll prints 48 mm, leaving 5 mm or about 14.2
        // points.
        const double edge = (paper - (paper == 80 ? 72 : 48)) / 2.0 * 72 / 25.4;
        auto words =
            QRegularExpression(u"<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""_s).globalMatch(boxes);
        int count = 0;
        while (words.hasNext()) {
            const auto word = words.next();
            ++count;
            // Half a point, under 0.2 mm, is allowed on either side for rounding in the reported
            // boxes.
            QVERIFY2(word.captured(1).toDouble() >= edge - 0.5 &&
                         word.captured(2).toDouble() <= widths.first() - edge + 0.5,
                     qPrintable(word.captured(0)));
        }
        // Without this a change in the tool's output that matched no words would pass, since the
        // loop above would then check nothing.
        QVERIFY(count > 10);
    }

    void unwritableFileFails()
    {
        const Receipt receipt = Receipt::ofSale(saleOf(u"Sugar 1kg"_s, 1, 110), u"Demo Trading"_s, QString());
        // Has to be announced before the call that logs it. The test also fails if the message
        // never comes, so the text must match exactly.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!ReceiptLayout(receipt, 58).writePdf(u"/nonexistent-folder/receipt.pdf"_s));
    }

private:
    // Gives an empty text when the tool does not start, runs past 30 seconds or exits with an
    // error. Callers need no error path of their own, because their checks on the text then fail.
    static QString run(const QStringList &arguments)
    {
        QProcess process;
        process.start(u"pdftotext"_s, arguments);
        if (!process.waitForFinished(30'000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
