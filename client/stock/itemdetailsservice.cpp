// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemdetailsservice.h"
#include "client/stock/cataloguelog.h"

#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"

#include <QPointer>

using namespace Qt::StringLiterals;

ItemDetailsService::ItemDetailsService(ApiClient &api, CacheStore &cache, const Clock &clock, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache), m_clock(clock)
{
}

QString ItemDetailsService::keyOf(qint64 itemId)
{
    // A member of the "items-info" object, so the whole set goes with the bulky data.
    return u"items-info."_s + QString::number(itemId);
}

std::optional<Item> ItemDetailsService::read(const QJsonValue &data)
{
    if (!data.isObject())
        return std::nullopt;
    try {
        return Item::fromJson(data.toObject());
    } catch (const ModelError &error) {
        qCWarning(lcCatalogue) << "item details cannot be read:" << error.what();
        return std::nullopt;
    }
}

QCoro::Task<std::optional<Item>> ItemDetailsService::cachedItemDetails(qint64 itemId)
{
    auto reading = m_cache.read(keyOf(itemId));
    const QJsonValue cached = co_await reading;
    co_return read(cached);
}

QCoro::Task<std::optional<Item>> ItemDetailsService::fetchItemDetails(qint64 itemId)
{
    QPointer<ItemDetailsService> self(this);
    auto request = m_api.get(u"/items/"_s + QString::number(itemId), true);
    const ApiResult result = co_await request;
    if (!self)
        co_return std::nullopt;
    std::optional<Item> item = read(result.data);
    // Only what reads as an item is kept, so the cached copy stays usable.
    if (item)
        m_cache.write(keyOf(itemId), result.data);
    co_return item;
}
