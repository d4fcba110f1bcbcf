// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/safemarkdown.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <utility>

using namespace Qt::StringLiterals;

namespace {
/// Where each image of the document sits, last first, so replacing one keeps the others' positions.
QList<std::pair<QTextFragment, QString>> imagesOf(const QTextDocument &document)
{
    QList<std::pair<QTextFragment, QString>> images;
    // A fragment is a run of text with one character format, so the image test is made for each
    // fragment within a block.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat()) {
                const QTextImageFormat image = fragment.charFormat().toImageFormat();
                images.prepend({fragment, image.property(QTextFormat::ImageAltText).toString()});
            }
        }
    }
    return images;
}
} // namespace

QString SafeMarkdown::toHtml(const QString &markdown)
{
    QTextDocument document;
    // No HTML: a tag in a description is text to read, never an element to load or run.
    document.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                                   QTextDocument::MarkdownNoHTML));
    for (const auto &[fragment, altText] : imagesOf(document)) {
        QTextCursor cursor(&document);
        cursor.setPosition(fragment.position());
        // KeepAnchor leaves the anchor at the fragment's start, so the image is selected and
        // insertText replaces it. An image without alternative text simply disappears, since
        // inserting an empty string still deletes the selection.
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        // Starting from the image's own format keeps its other properties, such as a link around
        // it. ObjectType has to go, or the inserted text would still count as an image.
        QTextCharFormat plain = fragment.charFormat();
        plain.clearProperty(QTextFormat::ObjectType);
        plain.clearProperty(QTextFormat::ImageName);
        plain.clearProperty(QTextFormat::ImageTitle);
        plain.clearProperty(QTextFormat::ImageAltText);
        plain.clearProperty(QTextFormat::ImageWidth);
        plain.clearProperty(QTextFormat::ImageHeight);
        cursor.insertText(altText, plain);
    }
    return document.toHtml();
}

bool SafeMarkdown::isOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

bool SafeMarkdown::openLink(const QString &link, const Opener &opener)
{
    // StrictMode leaves a malformed link invalid instead of letting QUrl mend it, so isOpenable
    // refuses it.
    const QUrl url(link, QUrl::StrictMode);
    // Calling an empty std::function would throw, so a missing opener counts as not opened.
    if (!isOpenable(url) || !opener)
        return false;
    return opener(url);
}
