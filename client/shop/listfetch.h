// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/listdecoder.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>

/// The records of the list cached under `cacheKey`, read on a thread of `pool`, keeping those
/// `keep` accepts when it is given. Nothing when none is cached, when the cached text cannot be
/// read (logged as "the cached `what`" under `category`): the caller keeps what it had; and when
/// `owner`, whose pool it may be, went meanwhile.
template<typename R>
QCoro::Task<std::optional<QList<R>>>
readCachedList(QObject *owner, CacheStore &cache, QString cacheKey, const QLoggingCategory &(*category)(), QString what,
               std::function<bool(const R &)> keep = {}, QThreadPool *pool = QThreadPool::globalInstance())
{
    QPointer<QObject> self(owner);
    auto read = cache.readJson(cacheKey);
    QByteArray cached = co_await read;
    if (!self)
        co_return std::nullopt;
    auto decoding = ListDecoder::decodeInBackground<R>(std::move(cached), pool, std::move(keep));
    ListDecoder::Decoded<R> decoded = co_await decoding;
    if (decoded.error)
        qCWarning(category) << "the cached" << qUtf8Printable(what) << "cannot be read:" << decoded.error->what();
    if (!self)
        co_return std::nullopt;
    co_return std::move(decoded.records);
}

/// Asks the server for the list at `path`, reads it on a thread of `pool` and, when it could
/// be read, writes its text under `cacheKey`: only a readable list reaches the cache, so a
/// strange answer cannot spoil the one kept there. Of the records, those `keep` accepts (every
/// one without it) come back; the cache holds the whole list. Nothing when the call failed, the
/// answer cannot be read (logged as "the server's `what`" under `category`), or `owner` went
/// meanwhile. The cache write is started, not awaited: the cache's worker runs its operations
/// in order, so a later read sees it.
template<typename R>
QCoro::Task<std::optional<QList<R>>> fetchList(QObject *owner, ApiClient &api, CacheStore &cache, QString path,
                                               QString cacheKey, bool silent, const QLoggingCategory &(*category)(),
                                               QString what, std::function<bool(const R &)> keep = {},
                                               QThreadPool *pool = QThreadPool::globalInstance())
{
    QPointer<QObject> self(owner);
    auto request = api.getText(path, silent);
    ApiTextResult result = co_await request;
    if (!self || result.data.isEmpty())
        co_return std::nullopt;
    auto decoding = ListDecoder::decodeInBackground<R>(result.data, pool, std::move(keep));
    ListDecoder::Decoded<R> decoded = co_await decoding;
    if (decoded.error)
        qCWarning(category) << "the server's" << qUtf8Printable(what) << "cannot be read:" << decoded.error->what();
    if (!self || !decoded.records)
        co_return std::nullopt;
    cache.writeJson(cacheKey, std::move(result.data));
    co_return std::move(decoded.records);
}
