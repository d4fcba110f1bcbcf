// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/apireply.h"
#include "server/api/apirequest.h"

#include <optional>

class Router;
struct Services;

/// Runs one request through the checks every route shares, in the documented
/// order (route, size, client version, token, the route's role gate), then its handler; turns every
/// refusal into its envelope and every unexpected failure into a 500 whose
/// reference is also logged. Runs on worker threads.
class Dispatcher
{
public:
    struct Outcome
    {
        ApiReply reply;
        std::optional<qint64> adminId;
    };

    Dispatcher(const Router &router, Services &services);

    Outcome dispatch(ApiRequest request) const;
    /// The answer decided from the request head alone (404, 405, 413), or nothing.
    std::optional<ApiReply> early(const QByteArray &method, const QString &path, qint64 contentLength) const;
    /// The checks of the order that need no body (route, size, client version,
    /// token, role), run when the head is complete: a body is read only for a
    /// request that would be served. The refusal, or nothing.
    std::optional<Outcome> admit(const ApiRequest &request) const;
    /// Whether the route of this path and method needs a token.
    bool needsToken(const QByteArray &method, const QString &path) const;
    /// The body cap of the route, or nothing when no route has this path and method.
    std::optional<qint64> bodyLimit(const QByteArray &method, const QString &path) const;
    /// "1.0.5" against "1.0.10" as dotted numbers; missing parts count as 0.
    static int compareVersions(const QString &a, const QString &b);

private:
    std::optional<ApiReply> checkVersion(const ApiRequest &request) const;
    /// A 500 whose reference is also logged.
    static ApiReply serverFailure(const ApiRequest &request, const std::exception &error);

    const Router &m_router;
    Services &m_services;
};
