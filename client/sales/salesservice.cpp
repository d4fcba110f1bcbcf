// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salesservice.h"
#include "client/sales/saleslog.h"

#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/shop/listfetch.h"
#include "client/shop/storecontroller.h"
#include "client/storage/cachestore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

// Sends and reads sales and drawer counts through the API client, each call a coroutine that
// awaits its request. A day's list comes from the server through fetchDaySales or from the cache
// through cachedDaySales, and both build the entry's name with cacheKey, so they meet on the same
// entry. Deleting, restoring and recording a sale share one path: send the change, stop if it
// failed, then let refreshAfterChange read the day and the stock again. The stock read is a
// callback that has to be set beforehand, or that step does nothing. The cash-up calls only send
// and unpack, without cache or signals.
SalesService::SalesService(ApiClient &api, CacheStore &cache, StoreController &stores, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache), m_stores(stores)
{
}

QString SalesService::dayKey(QDate day)
{
    // An invalid date gives an empty string, and the cache key is then just "sales.".
    return day.toString(Qt::ISODate);
}

// Data that is not an array gives an empty list, but one bad element throws and gives up the whole
// list, so a caller never gets a list with a sale silently left out.
QList<Sale> SalesService::readSales(const QJsonValue &data, std::optional<qint64> storeId)
{
    QList<Sale> sales;
    if (!data.isArray())
        return sales;
    const QJsonArray array = data.toArray();
    sales.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        // This check comes before the store filter, so a non-object throws whichever store was
        // asked for.
        if (!element.isObject()) {
            ModelError error(u"a sale is not an object"_s);
            error.enterIndex(i);
            throw error;
        }
        // Only the store id decides the filter, so the rest of a sale of another store is never read.
        const QJsonObject object = element.toObject();
        if (storeId) {
            const QJsonValue store = object.value(QLatin1StringView("storeId"));
            // toInteger falls back to -1 for a number that is not whole, such as 2.5. The isDouble
            // test keeps a missing or textual id from passing as -1.
            if (!store.isDouble() || store.toInteger(-1) != *storeId)
                continue;
        }
        try {
            sales.append(Sale::fromJson(object));
        } catch (ModelError &error) {
            // The error is caught by reference, so the bare throw passes on the same object with
            // the index of the sale added.
            error.enterIndex(i);
            throw;
        }
    }
    return sales;
}

QCoro::Task<> SalesService::refreshInventory(bool silent)
{
    // Without a callback the task ends at once and counts as done.
    if (!m_inventoryRefresh)
        co_return;
    auto refreshed = m_inventoryRefresh(silent);
    co_await refreshed;
}

QCoro::Task<std::optional<QList<Sale>>> SalesService::fetchDaySales(QDate day, bool silent,
                                                                    std::optional<qint64> storeId)
{
    // The service may be destroyed while the request is under way. `this` would then dangle, and
    // self, which turns null, is what tells.
    QPointer<SalesService> self(this);
    // Every sale is read, not only the store's: what goes into the cache must read back whole.
    auto fetching = fetchList<Sale>(this, m_api, m_cache, u"/sales?date="_s + dayKey(day), cacheKey(day), silent,
                                    lcSales, u"sales of "_s + dayKey(day));
    std::optional<QList<Sale>> sales = co_await fetching;
    if (!sales)
        co_return std::nullopt;
    // The cache's worker runs its operations in order, so whoever reads the day on this
    // signal reads this list.
    if (self && !sales->isEmpty())
        Q_EMIT dayCached(day);
    // Trimmed after the signal and on this copy only, so the cached entry keeps the sales of all
    // stores for the next reader.
    if (storeId)
        sales->removeIf([&](const Sale &sale) { return sale.storeId != storeId; });
    co_return sales;
}

QCoro::Task<QList<Sale>> SalesService::cachedDaySales(QDate day, std::optional<qint64> storeId)
{
    // A busy day holds thousands of sales: they are read on a pool thread, where the other
    // stores' are dropped.
    std::function<bool(const Sale &)> keep;
    // An empty function stands for no filter. The id is captured by value, so the filter does not
    // depend on this coroutine's frame while it runs on the other thread.
    if (storeId)
        keep = [id = *storeId](const Sale &sale) { return sale.storeId == id; };
    auto reading =
        readCachedList<Sale>(this, m_cache, cacheKey(day), lcSales, u"sales of "_s + dayKey(day), std::move(keep));
    std::optional<QList<Sale>> sales = co_await reading;
    // A caller cannot tell a day that was never cached from one cached without sales: both give an
    // empty list.
    co_return sales.value_or(QList<Sale>{});
}

QCoro::Task<QList<Sale>> SalesService::cachedDaySalesAll(QDate day)
{
    return cachedDaySales(day, std::nullopt);
}

// Runs after the server has accepted a change. The outcome of the day's fetch is not looked at, so
// the stock is read again even when that fetch brought nothing.
QCoro::Task<> SalesService::refreshAfterChange(QDate day)
{
    QPointer<SalesService> self(this);
    auto fetched = fetchDaySales(day, false);
    co_await fetched;
    if (!self)
        co_return;
    auto refreshed = refreshInventory(false);
    co_await refreshed;
}

// The request names the sale by id alone; `day` only decides which list is read again. The result
// tells whether the server accepted the change, not whether the reads after it worked.
QCoro::Task<bool> SalesService::deleteSale(QDate day, qint64 id, QJsonValue reason)
{
    QPointer<SalesService> self(this);
    // Anything but text, a number for instance, is sent as null.
    const QJsonValue sent = reason.isString() ? reason : QJsonValue(QJsonValue::Null);
    auto request = m_api.patch(u"/sales/"_s + QString::number(id), QJsonObject{{u"reason"_s, sent}});
    const ApiResult result = co_await request;
    // Also false when the service is gone, whatever the server answered, because the refresh needs
    // the object.
    if (!self || !result.ok)
        co_return false;
    auto refreshed = refreshAfterChange(day);
    co_await refreshed;
    co_return true;
}

// Follows the same path as deleteSale, with an empty body since the id in the path says
// everything.
QCoro::Task<bool> SalesService::restoreSale(QDate day, qint64 id)
{
    QPointer<SalesService> self(this);
    auto request = m_api.patch(u"/sales/"_s + QString::number(id) + u"/undelete"_s, QJsonObject{});
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return false;
    auto refreshed = refreshAfterChange(day);
    co_await refreshed;
    co_return true;
}

QCoro::Task<bool> SalesService::recordSale(QDate saleDay, qint64 itemId, std::optional<QString> note, Number price,
                                           Number quantity, std::optional<qint64> storeId,
                                           std::optional<SaleCredit> credit)
{
    QPointer<SalesService> self(this);
    // Settled before the first await, so choosing another store while the request runs does not
    // move this sale.
    const qint64 store = storeId.value_or(m_stores.chosenStoreIdValue());
    QJsonObject body{
        {u"item_id"_s, itemId},
        {u"store_id"_s, store},
        {u"quantity"_s, quantity.toJson()},
        {u"price"_s, price.toJson()},
        {u"date"_s, dayKey(saleDay)},
        {u"note"_s, note ? QJsonValue(*note) : QJsonValue(QJsonValue::Null)},
    };
    // The two keys are present only for a sale on credit; otherwise they are left out rather than
    // sent as null.
    if (credit) {
        body.insert(u"customer_id"_s, credit->customerId);
        body.insert(u"paid"_s, credit->paid.toJson());
    }
    auto request = m_api.post(u"/sales"_s, body);
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return false;
    auto refreshed = refreshAfterChange(saleDay);
    co_await refreshed;
    // The server has the sale by now, so the answer stays true and only the signal is dropped.
    if (!self)
        co_return true;
    if (result.data.isObject()) {
        try {
            Q_EMIT saleRecorded(Sale::fromJson(result.data.toObject()));
        } catch (const ModelError &error) {
            // An unreadable record is only logged. Returning false here would report a sale as
            // failed that the server has taken, and invite recording it twice.
            qCWarning(lcSales) << "recorded sale not readable:" << error.message();
        }
    }
    co_return true;
}

QCoro::QmlTask SalesService::removeSale(const QString &day, qint64 id, const QVariant &reason)
{
    // A default QJsonValue is null, which covers both undefined and null from QML. Other values go
    // as their text, so 5 becomes "5".
    const QJsonValue sent = reason.isValid() && !reason.isNull() ? QJsonValue(reason.toString()) : QJsonValue();
    return deleteSale(QDate::fromString(day, Qt::ISODate), id, sent);
}

QCoro::QmlTask SalesService::undeleteSale(const QString &day, qint64 id)
{
    return restoreSale(QDate::fromString(day, Qt::ISODate), id);
}

QCoro::QmlTask SalesService::refreshStock(bool silent)
{
    return refreshInventory(silent);
}

QCoro::Task<std::optional<QJsonArray>> SalesService::fetchCashUpFigures(QDate day, qint64 storeId, bool silent)
{
    // The day goes in for %1 first; a day key holds no percent sign, so the second arg can only
    // fill the store id.
    auto request = m_api.get(u"/cashups/expected?date=%1&store_id=%2"_s.arg(dayKey(day)).arg(storeId), silent);
    const ApiResult result = co_await request;
    // An empty array is a valid answer and is returned as such; only a failure or another kind of
    // data gives nothing.
    if (!result.ok || !result.data.isArray())
        co_return std::nullopt;
    co_return result.data.toArray();
}

QCoro::Task<bool> SalesService::recordCashUp(qint64 storeId, qint64 adminId, QDate day, Number counted, QJsonValue note)
{
    const QJsonObject body{{u"store_id"_s, storeId},
                           {u"admin_id"_s, adminId},
                           {u"counted"_s, counted.toJson()},
                           {u"note"_s, note},
                           {u"date"_s, dayKey(day)}};
    auto request = m_api.post(u"/cashups"_s, body);
    const ApiResult result = co_await request;
    // Nothing of the service is touched after the await, so no QPointer guard is needed here.
    co_return result.ok;
}

QCoro::Task<bool> SalesService::correctCashUp(qint64 id, Number counted, QJsonValue note, QString reason)
{
    const QJsonObject body{{u"counted"_s, counted.toJson()}, {u"note"_s, note}, {u"reason"_s, reason}};
    auto request = m_api.patch(u"/cashups/"_s + QString::number(id), body);
    const ApiResult result = co_await request;
    co_return result.ok;
}

QCoro::Task<std::optional<QJsonArray>> SalesService::fetchRecentCashUps(bool silent)
{
    auto request = m_api.get(u"/cashups"_s, silent);
    const ApiResult result = co_await request;
    if (!result.ok || !result.data.isArray())
        co_return std::nullopt;
    co_return result.data.toArray();
}
