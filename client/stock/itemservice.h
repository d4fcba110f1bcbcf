// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/item.h"
#include "client/model/number.h"
#include "client/shop/listresource.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;
class CacheStore;

/// The catalogue endpoints, and the last catalogue the server sent, kept in the cache under
/// "items" exactly as it came; a catalogue that cannot be had leaves the last good one, in the
/// cache and in the service's rows, which the pages copy into their own models. Creating, editing or deleting an item
/// leaves the cached list alone; the next fetch replaces it. UI thread only.
class ItemService : public QObject
{
    Q_OBJECT

public:
    static inline const QString ItemsKey = QStringLiteral("items");

    ItemService(ApiClient &api, CacheStore &cache, QObject *parent = nullptr);

    /// The cached catalogue in the server's order; empty when nothing (readable) is cached.
    QCoro::Task<QList<Item>> cachedItems();
    /// The server's catalogue, cached on the way; nothing when the answer carried no list.
    QCoro::Task<std::optional<QList<Item>>> fetchItems(bool silent = false);
    /// A new item always starts with a minimum restock of 0; resolves to the server's `ok`.
    QCoro::Task<bool> createItem(QString name, std::optional<QString> description);
    /// Sends every field; a missing minimum restock or description goes as null.
    QCoro::Task<bool> updateItem(qint64 id, QString name, std::optional<Number> minRestock,
                                 std::optional<QString> description);
    /// On success the catalogue is fetched again (silently) before it resolves to true.
    QCoro::Task<bool> deleteItem(qint64 id);

    /// Reads a catalogue as the server sends it; nothing when it is not a list of items.
    static std::optional<QList<Item>> readList(const QJsonValue &data);

private:
    ApiClient &m_api;
    ListResource<Item> m_items;
};
