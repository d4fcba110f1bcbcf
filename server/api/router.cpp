// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/router.h"

using namespace Qt::StringLiterals;

// Keeps each route as split segments and picks one by method and path. Patterns and paths are
// split alike, so they compare segment by segment. A match points into the vector, so add every
// route first: growth can move them, and also ends the reference returned here.
Router::Route &Router::add(const QByteArray &method, const QString &pattern, Access access, Handler handler,
                           qint64 bodyLimit)
{
    return m_routes.emplace_back(
        Route{method, pattern.mid(1).split(u'/'), access, bodyLimit, std::move(handler), Gate()});
}

Router::Match Router::match(const QByteArray &method, const QString &path) const
{
    Match result;
    if (!path.startsWith(u'/'))
        return result;
    const QStringList segments = path.mid(1).split(u'/');
    int bestLiterals = -1;
    bool pathKnown = false;
    for (const Route &route : m_routes) {
        if (route.segments.size() != segments.size())
            continue;
        QStringList captures;
        int literals = 0;
        bool fits = true;
        for (qsizetype i = 0; i < segments.size() && fits; ++i) {
            // The trailing slash in "/stores/" leaves an empty segment, which not even "{}" takes.
            if (segments[i].isEmpty())
                fits = false;
            else if (route.segments[i] == u"{}"_s)
                captures << segments[i];
            else if (route.segments[i] == segments[i])
                ++literals;
            else
                fits = false;
        }
        if (!fits)
            continue;
        pathKnown = true;
        // The most literal pattern wins: "/sales/bulk" scores 2 where "/sales/{}" scores 1. On a
        // tie the route added first stays.
        if (route.method == method && literals > bestLiterals) {
            bestLiterals = literals;
            result.route = &route;
            result.captures = captures;
            result.status = 0;
        }
    }
    if (!result.route && pathKnown)
        result.status = 405;
    return result;
}
