// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/apireply.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class RouteContext;
struct Caller;

/// The table of the API's routes: method, path pattern ("/stores/{}/admins/{}",
/// each "{}" one path segment), handler and, where the caller's role alone
/// decides, a gate. Matching tells a missing path (404) from a path that
/// exists for other methods (405). Filled once at start, then read by every
/// worker thread.
class Router
{
public:
    using Handler = std::function<ApiReply(RouteContext &)>;
    /// The route's role check on the caller alone: throws the 403. It runs
    /// before the handler and, for a request with a body, before the body is read.
    using Gate = std::function<void(const Caller &)>;
    enum class Access { open, signedIn };

    struct Route
    {
        QByteArray method;
        QStringList segments;
        Access access;
        qint64 bodyLimit;
        Handler handler;
        Gate gate;
    };

    struct Match
    {
        const Route *route = nullptr;
        QStringList captures;
        int status = 404; // 0 when matched
    };

    static constexpr qint64 defaultBodyLimit = 256 * 1024;

    /// The route, so that a gate can be set on it.
    Route &add(const QByteArray &method, const QString &pattern, Access access, Handler handler,
               qint64 bodyLimit = defaultBodyLimit);
    /// `path` is the part after /api, e.g. "/stores/3".
    Match match(const QByteArray &method, const QString &path) const;

private:
    std::vector<Route> m_routes;
};
