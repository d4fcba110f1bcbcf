// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/serverorigin.h"

#include "client/net/serveraddress.h"

using namespace Qt::StringLiterals;

std::optional<QUrl> ServerOrigin::choose(const QString &forThisRun, const std::optional<SavedServer::Choice> &saved,
                                         const QUrl &built, QString *error)
{
    if (!forThisRun.trimmed().isEmpty()) {
        const auto url = ServerAddress::complete(forThisRun);
        if (!url) {
            *error = u"ovra: \"%1\" is not a server address, such as shop-pc or 192.168.1.20:3000"_s.arg(forThisRun);
            return std::nullopt;
        }
        // The command line cannot tick the consent the server sheet asks for.
        if (ServerAddress::needsConsent(*url)) {
            *error = u"ovra: %1 is beyond the local network and not encrypted; use https, or choose it in the "
                     "server sheet and allow an unencrypted connection there"_s.arg(url->toString());
            return std::nullopt;
        }
        return url;
    }
    // A kept choice that lost its consent (an older file, a hand edit) is not used.
    if (saved && (!ServerAddress::needsConsent(saved->url) || saved->unencryptedAllowed))
        return saved->url;
    return built;
}
