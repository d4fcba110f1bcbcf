// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/noticecenter.h"
#include "tests/support/manualscheduler.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Runs a NoticeCenter on a ManualScheduler, so a notice's lifetime passes only as far as a test
// advances the clock. Notices go in through show or showNotice and are read back as model rows by
// role, the way a view would read them. Cases that need a centre build their own clock and centre,
// so no state passes between them, and the clock is declared first because the centre refers to it
// and must be destroyed before it.
Q_DECLARE_METATYPE(ToastTypes)

namespace {

QString textAt(const NoticeCenter &center, int row)
{
    return center.data(center.index(row), NoticeCenter::TextRole).toString();
}

} // namespace

class TestNoticeCenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newNoticeReplacesTheVisibleOne()
    {
        ManualScheduler clock;
        NoticeCenter center(clock);
        // Attached before the first notice, so the row changes of both showNotice calls are
        // checked against the model contract and a breach fails the test.
        QAbstractItemModelTester tester(&center, QAbstractItemModelTester::FailureReportingMode::QtTest);

        center.showNotice(u"first"_s, ToastTypes::success);
        // Given 6000 ms to outlast the first notice's default of 4000 ms: after the advance below
        // the first timer is due, while this notice has 2000 ms left.
        center.showNotice(u"second"_s, ToastTypes::error, 6000ms);
        QCOMPARE(center.count(), 1);
        QCOMPARE(textAt(center, 0), u"second"_s);

        // The first notice's own timer must not take the second one with it.
        clock.advance(4000ms);
        QCOMPARE(center.count(), 1);
        QCOMPARE(textAt(center, 0), u"second"_s);
    }

    void staysForItsDuration_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stays");
        // A given duration of 0 selects the default of 4000 ms; it does not mean a notice that
        // vanishes at once.
        QTest::addRow("default") << 0 << 4000;
        QTest::addRow("6000 ms") << 6000 << 6000;
        QTest::addRow("short") << 1500 << 1500;
    }

    void staysForItsDuration()
    {
        QFETCH(int, given);
        QFETCH(int, stays);
        ManualScheduler clock;
        NoticeCenter center(clock);

        center.show(u"Saved To Records!"_s, u"success"_s, given);
        QCOMPARE(center.data(center.index(0), NoticeCenter::DurationRole).toInt(), stays);
        // Checks both sides of the limit: for 1500 the notice is still there at 1499 ms and gone
        // at 1500 ms.
        clock.advance(std::chrono::milliseconds(stays - 1));
        QCOMPARE(center.count(), 1);
        clock.advance(1ms);
        QCOMPARE(center.count(), 0);
    }

    void kindsHaveTheirColourAndIcon_data()
    {
        QTest::addColumn<ToastTypes>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("background");
        QTest::addRow("success") << ToastTypes::success << u"success"_s << QColor(u"#2E7D32"_s);
        QTest::addRow("info") << ToastTypes::info << u"info"_s << QColor(u"#1565C0"_s);
        QTest::addRow("warn") << ToastTypes::warn << u"warn"_s << QColor(u"#FBC02D"_s);
        QTest::addRow("error") << ToastTypes::error << u"error"_s << QColor(u"#C62828"_s);
    }

    void kindsHaveTheirColourAndIcon()
    {
        QFETCH(ToastTypes, kind);
        QFETCH(QString, name);
        QFETCH(QColor, background);
        ManualScheduler clock;
        NoticeCenter center(clock);

        // Goes in by name, so the row also proves that the name maps to the right kind.
        center.show(u"x"_s, name);
        const QModelIndex row = center.index(0);
        QCOMPARE(center.data(row, NoticeCenter::KindRole).toString(), name);
        QCOMPARE(center.data(row, NoticeCenter::BackgroundRole).value<QColor>(), background);
        QCOMPARE(center.data(row, NoticeCenter::IconRole).toString(), NoticeCenter::iconOf(kind));
        // Every notice reads at WCAG AA: 4.5 : 1 between its text and its background.
        const QColor text = center.data(row, NoticeCenter::ForegroundRole).value<QColor>();
        QVERIFY2(NoticeCenter::contrast(text, background) >= 4.5, qPrintable(text.name()));
    }

    void contrastIsWcags()
    {
        // WCAG divides the lighter luminance plus 0.05 by the darker plus 0.05: here 1.05 / 0.05 =
        // 21, and for equal colours 1.
        QCOMPARE(NoticeCenter::contrast(Qt::white, Qt::black), 21.0);
        QCOMPARE(NoticeCenter::contrast(Qt::black, Qt::black), 1.0);
        // This yellow has a luminance of about 0.58, so white on it reaches only 1.05 / 0.63,
        // about 1.7.
        QVERIFY(NoticeCenter::contrast(Qt::white, QColor(u"#FBC02D"_s)) < 2); // the old warning's white
    }

    void pulsesKeepTheirPauses()
    {
        ManualScheduler clock;
        NoticeCenter center(clock);
        QSignalSpy pulses(&center, &NoticeCenter::pulsed);

        // The test never advances the clock itself, so the time checked below has to pass while
        // this task runs.
        QCoro::waitFor(center.hapticPulses(2));
        QCOMPARE(pulses.count(), 2);
        QCOMPARE_GE(clock.now(), 360ms);
    }
};

QTEST_GUILESS_MAIN(TestNoticeCenter)
#include "tst_noticecenter.moc"
