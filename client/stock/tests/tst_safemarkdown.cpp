// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/safemarkdown.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

/// A document that records every resource its layout asks for instead of loading it.
class RecordingDocument : public QTextDocument
{
public:
    // In the order the layout asked for them. An empty list means that nothing was requested.
    QList<QUrl> requested;

protected:
    // Records the name and then passes an empty URL to the base class, so the tests touch neither
    // the network nor the disk.
    QVariant loadResource(int type, const QUrl &name) override
    {
        requested.append(name);
        return QTextDocument::loadResource(type, QUrl());
    }
};

/// What laying out `html` would fetch: the rich text view asks for the same resources.
QList<QUrl> resourcesOf(const QString &html)
{
    RecordingDocument document;
    document.setHtml(html);
    // Setting the HTML alone does not request images; the layout does. The width and the call to
    // size() force that layout, and without them the list could stay empty for the wrong reason.
    document.setTextWidth(400);
    document.size();
    return document.requested;
}

} // namespace

/// Descriptions are markdown from other people: showing one must load nothing, raw HTML
/// stays text, and only http and https links open, and only through the member's click.
class TestSafeMarkdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theUnsafeWayWouldLoadImages()
    {
        // The control: the same markdown straight into a document asks for the remote image,
        // so the checks below would see a load if one happened.
        RecordingDocument document;
        document.setMarkdown(u"![x](http://evil.example/track.png)"_s);
        document.setTextWidth(400);
        document.size();
        QCOMPARE(document.requested, QList<QUrl>{QUrl(u"http://evil.example/track.png"_s)});
    }

    // The second column is text that must still be readable afterwards, so dropping the whole
    // description would not pass. The rows cover inline, reference and linked images, raw tags,
    // and the file and qrc schemes besides http.
    void nothingIsLoaded_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("visible");
        QTest::addRow("image") << u"Look ![our logo](http://evil.example/a.png) here"_s << u"our logo"_s;
        QTest::addRow("image without alternative text") << u"![](https://evil.example/b.png)"_s << QString();
        QTest::addRow("reference image") << u"![shelf][1]\n\n[1]: http://evil.example/c.png"_s << u"shelf"_s;
        QTest::addRow("image inside a link")
            << u"[![pic](http://evil.example/d.png)](https://ovra.example)"_s << u"pic"_s;
        // Raw HTML has to appear as typed, so the visible text is the tag itself.
        QTest::addRow("raw img tag") << u"<img src=\"http://evil.example/e.png\">"_s << u"<img src="_s;
        QTest::addRow("raw html block") << u"<div><img src='http://evil.example/f.png'/></div>\n"_s << u"<div>"_s;
        QTest::addRow("local file image") << u"![secret](file:///etc/passwd)"_s << u"secret"_s;
        QTest::addRow("qrc image") << u"![logo](qrc:/qt/qml/Ovra/Assets/logo.svg)"_s << u"logo"_s;
    }

    void nothingIsLoaded()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, visible);
        const QString html = SafeMarkdown::toHtml(markdown);
        QCOMPARE(resourcesOf(html), QList<QUrl>{});
        // An escaped tag begins with &lt;img and does not match, so this finds only real image
        // tags.
        QVERIFY2(!html.contains(u"<img"_s), qPrintable(html));
        // Parsing the HTML again gives the text a reader would see, with escapes turned back into
        // characters.
        QTextDocument shown;
        shown.setHtml(html);
        QVERIFY2(shown.toPlainText().contains(visible), qPrintable(shown.toPlainText()));
    }

    void markdownStillRenders()
    {
        const QString html =
            SafeMarkdown::toHtml(u"# No Description\n\n**bold** and [site](https://ovra.example/a?b=1)"_s);
        QTextDocument shown;
        shown.setHtml(html);
        // Starting without the "#" shows that the heading was parsed and not merely copied as
        // text.
        QVERIFY(shown.toPlainText().startsWith(u"No Description"_s));
        QCOMPARE(shown.begin().blockFormat().headingLevel(), 1);
        QVERIFY(html.contains(u"href=\"https://ovra.example/a?b=1\""_s));
        QCOMPARE(resourcesOf(html), QList<QUrl>{});
    }

    void onlyWebLinksOpen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::addRow("https") << u"https://ovra.example/page"_s << true;
        QTest::addRow("http") << u"http://ovra.example"_s << true;
        QTest::addRow("capital scheme") << u"HTTPS://ovra.example"_s << true;
        QTest::addRow("file") << u"file:///etc/passwd"_s << false;
        QTest::addRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::addRow("mail") << u"mailto:someone@ovra.example"_s << false;
        QTest::addRow("telephone") << u"tel:0911000001"_s << false;
        QTest::addRow("custom scheme") << u"ovra-admin://wipe"_s << false;
        QTest::addRow("no host") << u"https:///nohost"_s << false;
        QTest::addRow("relative") << u"/items/3"_s << false;
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("broken") << u"https://exa mple.com"_s << false;
    }

    void onlyWebLinksOpen()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QList<QUrl> asked;
        // Stands in for the system's opener, so no browser starts. It reports success, which
        // leaves a false result to mean that openLink() itself refused.
        const bool result = SafeMarkdown::openLink(link, [&](const QUrl &url) {
            asked.append(url);
            return true;
        });
        QCOMPARE(result, opened);
        // The opener must be called exactly once for an accepted link and not at all for a refused
        // one; the return value alone would not show that.
        QCOMPARE(asked.size(), opened ? 1 : 0);
    }
};

// Laying out text needs fonts, so this test runs with a GUI application, unlike a test that only
// needs an event loop.
QTEST_MAIN(TestSafeMarkdown)
#include "tst_safemarkdown.moc"
