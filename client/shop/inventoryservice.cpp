// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/inventoryservice.h"
#include "client/shop/shoplog.h"

#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/shop/listfetch.h"
#include "client/shop/storecontroller.h"
#include "client/storage/cachestore.h"

#include <QJsonObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Reads the stock list from the server or the cache and sends the changes made to it. A fetch has
// every store's rows cached, returns those of the chosen store and emits inventoryFetched; the
// service itself holds no rows. Purchases, corrections and transfers build their JSON with
// orNull(), which sends an absent value as an explicit null instead of dropping the key, and go
// through change(), which starts a new fetch once the server accepts. The coroutines that wait
// check a QPointer afterwards, since the service may be gone by then.
template<typename T> QJsonValue orNull(const std::optional<T> &value)
{
    if (!value)
        return QJsonValue(QJsonValue::Null);
    // Decided at compile time, so each type compiles only its own branch: Number converts itself,
    // the others go to a QJsonValue constructor.
    if constexpr (std::is_same_v<T, Number>)
        return value->toJson();
    else
        return QJsonValue(*value);
}

} // namespace

InventoryService::InventoryService(ApiClient &api, CacheStore &cache, StoreController &stores, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache), m_stores(stores)
{
    // One worker: decodes finish in the order they were started.
    m_decoder.setMaxThreadCount(1);
}

InventoryService::~InventoryService()
{
    // Blocks until running and queued decodes are done, while all members still exist.
    m_decoder.waitForDone();
}

std::optional<qint64> InventoryService::chosenStore() const
{
    // The NoStore marker becomes nothing, which storeFilter() takes as every store.
    const qint64 chosen = m_stores.chosenStoreIdValue();
    return chosen == StoreController::NoStore ? std::nullopt : std::optional(chosen);
}

std::function<bool(const Inventory &)> InventoryService::storeFilter(std::optional<qint64> storeId)
{
    // An empty function means no filter, so the readers keep every row.
    if (!storeId)
        return {};
    // The id is copied into the function because it runs later, on the decoder's thread.
    return [id = *storeId](const Inventory &row) { return row.storeId == id; };
}

QCoro::Task<std::optional<QList<Inventory>>> InventoryService::cachedInventory(std::optional<qint64> storeId)
{
    QPointer<InventoryService> self(this);
    // The caller names the store here, whereas fetchInventory() takes the one chosen in the store
    // controller.
    auto reading = readCachedList<Inventory>(this, m_cache, CacheKey, lcShopStock, u"stock list"_s,
                                             storeFilter(storeId), &m_decoder);
    std::optional<QList<Inventory>> rows = co_await reading;
    if (!self)
        co_return std::nullopt;
    co_return rows;
}

QCoro::Task<std::optional<QList<Inventory>>> InventoryService::fetchInventory(bool silent)
{
    // The chosen store is read before the wait: if the user picks another one meanwhile, the rows
    // returned still belong to the earlier choice.
    QPointer<InventoryService> self(this);
    // Every row reaches the cache, so that choosing another store needs no call; only the
    // chosen store's rows are kept in memory.
    auto fetching = fetchList<Inventory>(this, m_api, m_cache, u"/inventory"_s, CacheKey, silent, lcShopStock,
                                         u"stock list"_s, storeFilter(chosenStore()), &m_decoder);
    std::optional<QList<Inventory>> rows = co_await fetching;
    // Without a readable list no signal goes out, so listeners are not sent to the cache for
    // nothing.
    if (!self || !rows)
        co_return std::nullopt;
    // The cache's worker runs its operations in order: whoever reads it on this signal reads this list.
    Q_EMIT inventoryFetched();
    co_return rows;
}

QCoro::Task<bool> InventoryService::change(QByteArray verb, QString path, QJsonObject body)
{
    QPointer<InventoryService> self(this);
    // Only "POST" selects post(); any other verb is sent as a PUT.
    auto request = verb == "POST" ? m_api.post(path, body) : m_api.put(path, body);
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return false;
    // Started, not awaited: the form closes at once and the list follows.
    fetchInventory(false);
    // True speaks for the change alone, as the fetch may still be running or may fail later.
    co_return true;
}

// A purchase and a correction send the same five keys.
static QJsonObject stockBody(std::optional<qint64> storeId, std::optional<qint64> itemId,
                             std::optional<Number> quantity, std::optional<Number> price, std::optional<QString> note)
{
    // All five keys are present even when a value is not: a purchase without a note sends `note`
    // as null.
    return QJsonObject{{u"store_id"_s, orNull(storeId)},
                       {u"item_id"_s, orNull(itemId)},
                       {u"quantity"_s, orNull(quantity)},
                       {u"price"_s, orNull(price)},
                       {u"note"_s, orNull(note)}};
}

QCoro::Task<bool> InventoryService::addStock(std::optional<qint64> storeId, std::optional<qint64> itemId,
                                             std::optional<Number> quantity, std::optional<Number> price,
                                             std::optional<QString> note)
{
    return change("POST"_ba, u"/inventory"_s, stockBody(storeId, itemId, quantity, price, note));
}

QCoro::Task<bool> InventoryService::changeStock(std::optional<qint64> storeId, std::optional<qint64> itemId,
                                                std::optional<Number> quantity, std::optional<Number> price,
                                                std::optional<QString> note)
{
    // A transfer is a PUT as well, so the path is what tells a correction from it.
    return change("PUT"_ba, u"/inventory/change"_s, stockBody(storeId, itemId, quantity, price, note));
}

QCoro::Task<bool> InventoryService::transferStock(std::optional<qint64> fromStoreId, std::optional<qint64> toStoreId,
                                                  std::optional<qint64> itemId, std::optional<Number> quantity,
                                                  std::optional<QString> note)
{
    // A transfer names two stores and carries no price, so stockBody() does not fit it.
    const QJsonObject body{{u"from_store_id"_s, orNull(fromStoreId)},
                           {u"to_store_id"_s, orNull(toStoreId)},
                           {u"item_id"_s, orNull(itemId)},
                           {u"quantity"_s, orNull(quantity)},
                           {u"note"_s, orNull(note)}};
    return change("PUT"_ba, u"/inventory"_s, body);
}

QCoro::QmlTask InventoryService::refetch(bool silent)
{
    // The service is a parameter, not a capture, because the coroutine outlives the temporary
    // lambda. An empty list still counts as a list and resolves to true.
    return [](InventoryService *self, bool silent) -> QCoro::Task<bool> {
        auto fetched = self->fetchInventory(silent);
        co_return (co_await fetched).has_value();
    }(this, silent);
}
