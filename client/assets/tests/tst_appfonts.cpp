// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/assets/appfonts.h"

#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace Qt::StringLiterals;

// Checks, against the real font database, that the family names resolve to the bundled fonts, that
// Ethiopic text gets real glyphs and that a few drawings are in the resources. The font tests
// depend on the registration done once in initTestCase().
class TestAppFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(AppFonts::registerFamilies()); }

    void familiesResolveToTheShippedFonts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("resolved");
        QTest::addRow("ovra") << u"ovra"_s << u"Lato"_s;
        QTest::addRow("kpx") << u"kpx"_s << u"Cantarell"_s;
        QTest::addRow("Diary") << u"Diary"_s << u"Comic Neue"_s;
        // Looking up a substitution ignores case, so the lower-case spelling must find the same
        // font.
        QTest::addRow("diary, as the registration heading spells it") << u"diary"_s << u"Comic Neue"_s;
    }

    void familiesResolveToTheShippedFonts()
    {
        QFETCH(QString, family);
        QFETCH(QString, resolved);
        // QFontInfo reports the font actually matched; QFont::family() would only repeat the
        // requested name.
        QCOMPARE(QFontInfo(QFont(family)).family(), resolved);
    }

    void ethiopicMonthNamesUseAnEthiopicFont()
    {
        // "መስከረም" (Meskerem): each family must reach real Ethiopic glyphs, not empty boxes.
        for (const QString &family : {AppFonts::interface, AppFonts::figures, AppFonts::diary}) {
            QTextLayout layout(u"\u1218\u1235\u12A8\u1228\u121D"_s, QFont(family));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            QVERIFY(!runs.isEmpty());
            for (const QGlyphRun &run : runs) {
                // A glyph run carries the font that fallback chose for it, so this proves the
                // second entry of the substitution list was used.
                QCOMPARE(run.rawFont().familyName(), u"Abyssinica SIL"_s);
                // Glyph index 0 is a font's missing-glyph box.
                for (quint32 glyph : run.glyphIndexes())
                    QVERIFY(glyph != 0);
            }
        }
    }

    void drawingsAreInTheResources()
    {
        for (const QString &name :
             {u":/assets/svgs/logo.svg"_s, u":/assets/svgs/logo_blue.svg"_s, u":/assets/images/wave_hand.gif"_s})
            QVERIFY2(QFile::exists(name), qPrintable(name));
    }
};

// The font database needs a GUI application, which this macro creates.
QTEST_MAIN(TestAppFonts)
#include "tst_appfonts.moc"
