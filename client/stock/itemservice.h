// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/item.h"
#include "client/model/number.h"
#include "client/shop/listresource.h"
#include "client/stock/itemwrite.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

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
    /// A new item always starts with a minimum restock of 0.
    QCoro::Task<ItemWrite> createItem(QString name, std::optional<QString> description, QStringList barcodes = {});
    /// Sends every field; a missing minimum restock or description goes as null. The codes go
    /// only when given, and then replace the item's own.
    QCoro::Task<ItemWrite> updateItem(qint64 id, QString name, std::optional<Number> minRestock,
                                      std::optional<QString> description,
                                      std::optional<QStringList> barcodes = std::nullopt);
    /// On success the catalogue is fetched again (silently) before it resolves to true.
    QCoro::Task<bool> deleteItem(qint64 id);

    /// Reads a catalogue as the server sends it; nothing when it is not a list of items.
    static std::optional<QList<Item>> readList(const QJsonValue &data);

private:
    ApiClient &m_api;
    ListResource<Item> m_items;
};
