// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/inventory.h"
#include "client/model/number.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class ApiClient;
class CacheStore;
class StoreController;

/// The stock list ("inventory"): one row per item and store. Keeps the server's whole
/// list, every store's rows, in the cache under "inventory", so that choosing another
/// store re-filters the cached rows without a server call; records purchases, corrections
/// and transfers, each followed by a fresh fetch. Rows are decoded off the UI thread, on
/// a worker of the service's own, since a large organisation's list takes longer than a
/// frame to read. Operations run on the UI thread; results come back there.
class InventoryService : public QObject
{
    Q_OBJECT

public:
    static inline const QString CacheKey = QStringLiteral("inventory");

    InventoryService(ApiClient &api, CacheStore &cache, StoreController &stores, QObject *parent = nullptr);
    ~InventoryService() override;

    /// The cached rows of one store (every store for nothing); nothing when none are cached
    /// or the cached value cannot be read.
    QCoro::Task<std::optional<QList<Inventory>>> cachedInventory(std::optional<qint64> storeId);
    /// Asks the server; on an answer with a readable list, caches the whole list and returns
    /// the rows of the store chosen at that moment. Nothing otherwise, and the cache keeps
    /// the last good list.
    QCoro::Task<std::optional<QList<Inventory>>> fetchInventory(bool silent = false);

    QCoro::Task<bool> addStock(std::optional<qint64> storeId, std::optional<qint64> itemId,
                               std::optional<Number> quantity, std::optional<Number> price,
                               std::optional<QString> note);
    QCoro::Task<bool> changeStock(std::optional<qint64> storeId, std::optional<qint64> itemId,
                                  std::optional<Number> quantity, std::optional<Number> price,
                                  std::optional<QString> note);
    QCoro::Task<bool> transferStock(std::optional<qint64> fromStoreId, std::optional<qint64> toStoreId,
                                    std::optional<qint64> itemId, std::optional<Number> quantity,
                                    std::optional<QString> note);

    /// For QML (a sale card's callback, a sheet that closed): fetches again; resolves to
    /// whether a list came back.
    Q_INVOKABLE QCoro::QmlTask refetch(bool silent);

Q_SIGNALS:
    /// A fetch brought a new list and the cache holds it.
    void inventoryFetched();

private:
    std::optional<qint64> chosenStore() const;
    /// Keeps the rows of one store (every row for nothing); the others are freed on the decoder.
    static std::function<bool(const Inventory &)> storeFilter(std::optional<qint64> storeId);
    /// Sends one stock change; on success starts a fetch that nobody waits for.
    QCoro::Task<bool> change(QByteArray verb, QString path, QJsonObject body);

    ApiClient &m_api;
    CacheStore &m_cache;
    StoreController &m_stores;
    QThreadPool m_decoder;
};
