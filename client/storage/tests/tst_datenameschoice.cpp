// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"
#include "client/storage/datenameschoice.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Follows a choice of Ethiopian month names through the DateNamesChoice object, the shared
// CurrentDateOptions and an INI file in a temporary directory. A choice is made by index and kept
// as a word, and load() brings it back into both the object and the shared options. Those options
// outlive a single test, so cleanup() resets them after each test function, even a failed one.
class TestDateNamesChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { CurrentDateOptions::set({}); }

    void theChoiceIsKeptAndApplied()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"dates.conf"_s);
        {
            DateNamesChoice choice(file);
            choice.load();
            QCOMPARE(choice.monthNames(), EthiopianMonthNames::gregorianStyle);
            QSignalSpy changed(&choice, &DateNamesChoice::monthNamesChanged);
            choice.chooseIndex(1);
            QCOMPARE(changed.size(), 1);
            QCOMPARE(choice.index(), 1);
            QCOMPARE(CurrentDateOptions::value().monthNames, EthiopianMonthNames::latin);
            // Index 2 selects nothing, so the latin names chosen through index 1 stay.
            choice.chooseIndex(2);
            QCOMPARE(choice.monthNames(), EthiopianMonthNames::latin);
        }
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(u"dates/ethiopian_month_names"_s).toString(), u"latin"_s);

        // The next start (or the next seller after a logout) finds it.
        CurrentDateOptions::set({});
        // The shared options were just reset, so the latin value checked below must come from the
        // file through load().
        DateNamesChoice again(file);
        again.load();
        QCOMPARE(again.monthNames(), EthiopianMonthNames::latin);
        QCOMPARE(CurrentDateOptions::value().monthNames, EthiopianMonthNames::latin);
        again.chooseIndex(0);
        QCOMPARE(CurrentDateOptions::value().monthNames, EthiopianMonthNames::gregorianStyle);
    }

    void anUnknownValueLeavesTheNamesAsTheyWere()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"dates.conf"_s);
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // value out before load() looks for it.
        QSettings(file, QSettings::IniFormat).setValue(u"dates/ethiopian_month_names"_s, u"klingon"_s);
        DateNamesChoice choice(file);
        choice.load();
        QCOMPARE(choice.monthNames(), EthiopianMonthNames::gregorianStyle);
        QCOMPARE(CurrentDateOptions::value(), DateOptions{});
    }
};

QTEST_GUILESS_MAIN(TestDateNamesChoice)
#include "tst_datenameschoice.moc"
