// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/serveraddress.h"

#include <QHostAddress>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

std::optional<QUrl> ServerAddress::complete(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.contains(QRegularExpression(u"\\s"_s)))
        return std::nullopt;
    // Looks for "://" in the text instead of asking QUrl, which would read the "shop-pc" of
    // "shop-pc:3000" as a scheme.
    const bool hasScheme = text.contains(u"://"_s);
    QUrl url(hasScheme ? text : u"http://"_s + text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s) || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    // A bare host is a shop's server on its usual port; a typed scheme keeps the scheme's own port.
    if (!hasScheme && url.port() == -1)
        url.setPort(defaultPort);
    // Trailing slashes go, so "/v1/" and "/v1" give the same base URL; a lone "/" ends up empty
    // and, like a missing path, becomes "/api".
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path.isEmpty() ? u"/api"_s : path);
    return url;
}

bool ServerAddress::isLocal(const QUrl &url)
{
    const QString host = url.host().toLower();
    if (host == u"localhost"_s || host.endsWith(u".local"_s))
        return true;
    const QHostAddress address(host);
    if (address.isNull())
        return !host.contains(u'.'); // "shop-pc": a name only the local network can resolve
    if (address.isLoopback() || address.isLinkLocal() || address.isUniqueLocalUnicast())
        return true;
    // An IPv6 address that matched none of the kinds above counts as remote, since the ranges
    // below are IPv4 only.
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return address.isInSubnet(QHostAddress(u"10.0.0.0"_s), 8) ||
           address.isInSubnet(QHostAddress(u"172.16.0.0"_s), 12) ||
           address.isInSubnet(QHostAddress(u"192.168.0.0"_s), 16);
}

QString ServerAddress::shown(const QUrl &url)
{
    const int standard = url.scheme() == u"https"_s ? 443 : 80;
    QString host = url.host();
    if (host.contains(u':'))
        host = u'[' + host + u']';
    return url.port(standard) == standard ? host : u"%1:%2"_s.arg(host).arg(url.port());
}
