// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/listdecoder.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QString>

#include <optional>

/// Asks the server for the list at `path`, reads it on a pool thread and, when it could be
/// read, writes its text under `cacheKey`: only a readable list reaches the cache, so a strange
/// answer cannot spoil the one kept there. Nothing when the call failed, the answer cannot be
/// read (logged as `what` under `category`), or `owner` went meanwhile. The cache write is
/// started, not awaited: the cache's worker runs its operations in order, so a later read sees it.
template<typename R>
QCoro::Task<std::optional<QList<R>>> fetchList(QObject *owner, ApiClient &api, CacheStore &cache, QString path,
                                               QString cacheKey, bool silent, const QLoggingCategory &(*category)(),
                                               QString what)
{
    QPointer<QObject> self(owner);
    auto request = api.getText(path, silent);
    ApiTextResult result = co_await request;
    if (!self || result.data.isEmpty())
        co_return std::nullopt;
    auto decoding = ListDecoder::decodeInBackground<R>(result.data);
    ListDecoder::Decoded<R> decoded = co_await decoding;
    if (decoded.error)
        qCWarning(category) << qUtf8Printable(what) << "cannot be read:" << decoded.error->what();
    if (!self || !decoded.records)
        co_return std::nullopt;
    cache.writeJson(cacheKey, std::move(result.data));
    co_return std::move(decoded.records);
}
