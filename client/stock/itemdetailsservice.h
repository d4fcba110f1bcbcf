// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/item.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;
class CacheStore;
class Clock;

/// One item with everything the server knows about it (stock per store, movements, sales),
/// cached per item under "items-info.<id>" exactly as it came, so a later opening shows it
/// at once. Also hands the item details the application's clock, which decides the current
/// month and year they show. UI thread only.
class ItemDetailsService : public QObject
{
    Q_OBJECT

public:
    ItemDetailsService(ApiClient &api, CacheStore &cache, const Clock &clock, QObject *parent = nullptr);

    /// The cache key of one item's details.
    static QString keyOf(qint64 itemId);

    /// The cached details; nothing when absent or unreadable.
    QCoro::Task<std::optional<Item>> cachedItemDetails(qint64 itemId);
    /// The server's details, silently: a failure shows nothing and gives nothing.
    QCoro::Task<std::optional<Item>> fetchItemDetails(qint64 itemId);

    const Clock &clock() const { return m_clock; }

private:
    static std::optional<Item> read(const QJsonValue &data);
    /// `read` of JSON text, on a pool thread; nothing for empty text.
    static QCoro::Task<std::optional<Item>> readInBackground(QByteArray text);

    ApiClient &m_api;
    CacheStore &m_cache;
    const Clock &m_clock;
};
