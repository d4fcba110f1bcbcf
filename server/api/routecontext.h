// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/apireply.h"
#include "server/api/apirequest.h"
#include "server/api/bodyreader.h"
#include "server/api/recordwriter.h"
#include "server/api/services.h"
#include "server/db/transaction.h"
#include "server/domain/caller.h"

#include <QSqlDatabase>

#include <functional>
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

    /// A list of the caller's organisation, from ListCache while the
    /// organisation's data has not changed since it was written; `write`
    /// gives the data otherwise. With `byRights`, callers who see other stores
    /// or no costs get answers of their own.
    ApiReply keptList(const QByteArray &key, bool byRights, const std::function<QByteArray()> &write) const;
    /// The same for a list too long to stand whole in memory: the kept answer,
    /// or one streamed by `write` (ApiReply::streamed) and kept afterwards when it is short enough.
    ApiReply keptStream(const QByteArray &key, bool byRights, ApiReply::DataWriter write) const;

    /// Raised inside a write transaction when the caller's role or stores are
    /// no longer those the request was checked against; the dispatcher then
    /// handles the request again from the start, with the rights as they are now.
    struct RightsChanged
    {
    };

    /// Runs `work(transaction)` in a write transaction (Transaction::run) that
    /// first reads the caller's rights again inside it, so a request in flight
    /// cannot act on a role or a store that was just taken away, and last
    /// counts the change of the caller's organisation (what kept lists check).
    template<typename Work> auto transaction(Work &&work)
    {
        return Transaction::run(m_services.database, [&](Transaction &transaction) {
            if (m_caller)
                confirmRights(transaction);
            if constexpr (std::is_void_v<decltype(work(transaction))>) {
                work(transaction);
                countChange(transaction);
            } else {
                auto result = work(transaction);
                countChange(transaction);
                return result;
            }
        });
    }

    /// The same for a write that may share its commit with other requests'
    /// (Transaction::runShared).
    void sharedTransaction(const std::function<void(Transaction &)> &work)
    {
        Transaction::runShared(m_services.database, [&](Transaction &transaction) {
            if (m_caller)
                confirmRights(transaction);
            work(transaction);
            countChange(transaction);
        });
    }

private:
    /// `key` with what the caller may see, when the answer depends on it.
    QByteArray keptVariant(const QByteArray &key, bool byRights) const;
    void confirmRights(Transaction &transaction) const;
    void countChange(Transaction &transaction) const;

    const ApiRequest &m_request;
    Services &m_services;
    std::optional<Caller> m_caller;
};
