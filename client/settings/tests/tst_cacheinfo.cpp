// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/cacheinfo.h"
#include "client/settings/contactlinks.h"
#include "tests/support/clientharness.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

/// The cache size as the "Cache Info" sheet writes it, clearing with its notice, and
/// the contact sheet's version line.
class TestCacheInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows sit on both sides of each change of format: 0 has no decimals, 1023 is still in B
    // and 1024 is the first size in KB.
    void formatsSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << qint64(0) << u"0 B"_s;
        QTest::addRow("one byte") << qint64(1) << u"1.00 B"_s;
        QTest::addRow("500 bytes") << qint64(500) << u"500.00 B"_s;
        QTest::addRow("just below a kilobyte") << qint64(1023) << u"1023.00 B"_s;
        QTest::addRow("one kilobyte") << qint64(1024) << u"1.00 KB"_s;
        QTest::addRow("1536 bytes") << qint64(1536) << u"1.50 KB"_s;
        // 2,621,440 / 1024 / 1024 = 2.5, so two divisions lead to MB.
        QTest::addRow("the trim limit") << qint64(2'621'440) << u"2.50 MB"_s;
        QTest::addRow("one gigabyte") << qint64(1) * 1024 * 1024 * 1024 << u"1.00 GB"_s;
        // GB is the last unit, so the number grows instead: 2 * 1024^4 / 1024^3 = 2048. The
        // `qint64` comes first so that the whole product is computed in 64 bits.
        QTest::addRow("two terabytes stay in GB") << qint64(2) * 1024 * 1024 * 1024 * 1024 << u"2048.00 GB"_s;
    }

    void formatsSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(CacheInfo::formatSize(bytes), text);
    }

    void clearingKeepsTheSessionAndMeasuresAgain()
    {
        ClientHarness client;
        QVERIFY(client.ready());
        CacheStore &cache = client.cache;
        RecordingNoticeSink &notices = client.notices;
        CacheInfo info(cache, notices);
        QCOMPARE(info.sizeText(), u"0 B"_s);

        // One small record that clearing must keep, then one bulky list that it must drop.
        QCoro::waitFor(cache.write(u"current"_s, QJsonObject{{u"token"_s, u"t"_s}}));
        // 4000 characters take the cache past 1024 bytes, which the " KB" check below relies on.
        QCoro::waitFor(cache.write(u"customers"_s, QJsonArray{QString(4000, u'x')}));
        QCoro::waitFor(info.measure());
        const QString before = info.sizeText();
        QVERIFY(before.endsWith(u" KB"_s));

        QCoro::waitFor(info.clear());
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.notices.first().text, u"Cache cleared Successfully!"_s);
        QCOMPARE(notices.notices.first().kind, ToastTypes::success);
        // The space matters: "KB" ends in "B" too, but not in " B".
        QVERIFY(info.sizeText().endsWith(u" B"_s));
        QVERIFY(info.sizeText() != u"0 B"_s); // the session stays
        QVERIFY(QCoro::waitFor(cache.read(u"customers"_s)).isNull());
    }

    void versionLine()
    {
        QCOMPARE(ContactLinks::versionLine(), u"Ovra \u2022 v1.0.5"_s);
        // Only the fixed start is compared; the rest depends on how the date is formatted.
        QVERIFY(ContactLinks::releaseLine().startsWith(u"Software Version\nLast updated at "_s));
    }
};

QTEST_GUILESS_MAIN(TestCacheInfo)
#include "tst_cacheinfo.moc"
