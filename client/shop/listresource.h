// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/net/apiclient.h"
#include "client/net/apiresult.h"
#include "client/shop/listfetch.h"
#include "client/storage/cachestore.h"
#include "client/storage/observablevalue.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

/// A list the server keeps at `path` and the client keeps under `cacheKey`, with the rows the
/// screens show. Every way of reading it has one failure policy: a list that cannot be had
/// (a failed call, an answer or a cache that cannot be read) is logged and the last good rows
/// stay, and only a list that could be read reaches the cache. A member of its owner: when the
/// owner goes while a read or a write is on its way, what comes back changes nothing.
template<typename R> class ListResource
{
public:
    using Category = const QLoggingCategory &(*)();

    /// `what` names the list in the log ("the server's staff accounts cannot be read").
    ListResource(QObject *owner, ApiClient &api, CacheStore &cache, QString path, QString cacheKey, Category category,
                 QString what)
        : m_owner(owner), m_api(api), m_cache(cache), m_path(std::move(path)), m_cacheKey(std::move(cacheKey)),
          m_category(category), m_what(std::move(what))
    {
    }
    ListResource(const ListResource &) = delete;
    ListResource &operator=(const ListResource &) = delete;

    ObservableValue<QList<R>> &rows() { return m_rows; }
    const QList<R> &value() const { return m_rows.value(); }
    const QString &cacheKey() const { return m_cacheKey; }

    /// The cached list as the rows, and the rows it leaves (those kept when it cannot be read).
    /// Read on a pool thread, since a large list takes longer than a frame.
    QCoro::Task<QList<R>> loadCached()
    {
        QPointer<QObject> owner(m_owner);
        auto reading = readCachedList<R>(m_owner, m_cache, m_cacheKey, m_category, m_what);
        std::optional<QList<R>> cached = co_await reading;
        if (!owner)
            co_return cached.value_or(QList<R>{});
        if (cached)
            m_rows.set(std::move(*cached));
        co_return m_rows.value();
    }

    /// The server's list, which then is the rows and is cached; nothing when there is none to
    /// be had, and the rows and the cache keep the last good list.
    QCoro::Task<std::optional<QList<R>>> fetch(bool silent = false)
    {
        QPointer<QObject> owner(m_owner);
        auto fetching = fetchList<R>(m_owner, m_api, m_cache, m_path, m_cacheKey, silent, m_category, m_what);
        std::optional<QList<R>> fetched = co_await fetching;
        if (owner && fetched)
            m_rows.set(*fetched);
        co_return fetched;
    }

    /// Waits for a change sent to the server; only when it went through is the list fetched
    /// again, and the answer comes once that fetch is done. Whether the change went through.
    QCoro::Task<bool> write(QCoro::Task<ApiResult> request, bool silentFetch = false)
    {
        QPointer<QObject> owner(m_owner);
        const ApiResult result = co_await request;
        if (!owner || !result.ok)
            co_return false;
        auto fetched = fetch(silentFetch);
        co_await fetched;
        co_return true;
    }

private:
    QObject *m_owner;
    ApiClient &m_api;
    CacheStore &m_cache;
    QString m_path;
    QString m_cacheKey;
    Category m_category;
    QString m_what;
    ObservableValue<QList<R>> m_rows;
};
