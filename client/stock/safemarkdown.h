// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

/// Item descriptions are markdown written by anyone with a head account, shown to every
/// member. They are turned into rich text that can load nothing by itself: raw HTML in the
/// markdown stays visible text, and every image becomes its alternative text, so showing a
/// description never reaches a remote address. Links stay links, but open only when the
/// member activates one, and only for http and https.
class SafeMarkdown
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    /// The description as rich text for a read-only text view.
    static QString toHtml(const QString &markdown);
    /// Whether a link may leave the application: an http or https address with a host.
    static bool isOpenable(const QUrl &url);
    /// Opens `link` with `opener` (the platform's link opener) when it is openable.
    static bool openLink(const QString &link, const Opener &opener);
};
