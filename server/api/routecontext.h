// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/apirequest.h"
#include "server/api/bodyreader.h"
#include "server/api/recordwriter.h"
#include "server/api/services.h"
#include "server/auth/caller.h"

#include <QSqlDatabase>

#include <optional>

/// One request as its handler sees it: the request, the server's services and,
/// on signed-in routes, the Caller.
class RouteContext
{
public:
    RouteContext(const ApiRequest &request, Services &services, std::optional<Caller> caller);

    const ApiRequest &request() const { return m_request; }
    Services &services() const { return m_services; }
    const Caller &caller() const { return *m_caller; }
    /// The path segment at `index` as an id; 400 "Invalid id in the path." otherwise.
    qint64 pathId(int index) const;
    /// The body as a JSON object (400 otherwise).
    BodyReader body() const;
    RecordWriter writer() const;
    /// This worker thread's connection.
    QSqlDatabase db() const;

private:
    const ApiRequest &m_request;
    Services &m_services;
    std::optional<Caller> m_caller;
};
