// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

/// What a typed server address means: a bare host becomes http://HOST:3000/api, a missing path
/// /api; and whether an address may be reached over plain HTTP without the user's consent, which
/// only the computer itself and the shop's own network may (a token sent in the clear over the
/// internet is a leak).
class ServerAddress
{
public:
    /// The API base URL for what the user typed ("shop-pc", "192.168.1.20:3000",
    /// "https://shop.example.com"), or nothing when it cannot be one.
    static std::optional<QUrl> complete(const QString &typed);

    /// The computer itself or the local network: loopback, the private IPv4 ranges, link-local and
    /// unique-local addresses, ".local" names and single-label host names.
    static bool isLocal(const QUrl &url);

    /// Plain HTTP to an address beyond the local network.
    static bool needsConsent(const QUrl &url) { return url.scheme() == u"http" && !isLocal(url); }

    /// The host (and the port when it is not the scheme's), as the login page shows it.
    static QString shown(const QUrl &url);

    static constexpr int defaultPort = 3000;
};
