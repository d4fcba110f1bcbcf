// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemservice.h"
#include "client/stock/cataloguelog.h"

#include "client/model/listdecoder.h"
#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/shop/listfetch.h"
#include "client/storage/cachestore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
QString itemPath(qint64 id)
{
    return u"/items/"_s + QString::number(id);
}

QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}
} // namespace

ItemService::ItemService(ApiClient &api, CacheStore &cache, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache)
{
}

std::optional<QList<Item>> ItemService::readList(const QJsonValue &data)
{
    if (!data.isArray())
        return std::nullopt;
    const QJsonArray array = data.toArray();
    QList<Item> items;
    items.reserve(array.size());
    try {
        for (const QJsonValue &element : array) {
            if (!element.isObject())
                throw ModelError(u"an item is not an object"_s);
            items.append(Item::fromJson(element.toObject()));
        }
    } catch (const ModelError &error) {
        qCWarning(lcCatalogue) << "a catalogue cannot be read:" << error.what();
        return std::nullopt;
    }
    return items;
}

QCoro::Task<QList<Item>> ItemService::cachedItems()
{
    // A large catalogue takes longer than a frame to read into records, so that happens on
    // a pool thread straight from the cached text.
    auto read = m_cache.readJson(ItemsKey);
    QByteArray cached = co_await read;
    auto decoding = ListDecoder::decodeInBackground<Item>(std::move(cached));
    ListDecoder::Decoded<Item> decoded = co_await decoding;
    if (decoded.error)
        qCWarning(lcCatalogue) << "a catalogue cannot be read:" << decoded.error->what();
    co_return decoded.records.value_or(QList<Item>{});
}

QCoro::Task<std::optional<QList<Item>>> ItemService::fetchItems(bool silent)
{
    return fetchList<Item>(this, m_api, m_cache, u"/items"_s, ItemsKey, silent, lcCatalogue, u"a catalogue"_s);
}

QCoro::Task<bool> ItemService::createItem(QString name, std::optional<QString> description)
{
    const QJsonObject body{{u"name"_s, name}, {u"minRestock"_s, 0}, {u"description"_s, orNull(description)}};
    auto request = m_api.post(u"/items"_s, body);
    const ApiResult result = co_await request;
    co_return result.ok;
}

QCoro::Task<bool> ItemService::updateItem(qint64 id, QString name, std::optional<Number> minRestock,
                                          std::optional<QString> description)
{
    const QJsonObject body{{u"name"_s, name},
                           {u"minRestock"_s, minRestock ? minRestock->toJson() : QJsonValue(QJsonValue::Null)},
                           {u"description"_s, orNull(description)}};
    auto request = m_api.patch(itemPath(id), body);
    const ApiResult result = co_await request;
    co_return result.ok;
}

QCoro::Task<bool> ItemService::deleteItem(qint64 id)
{
    QPointer<ItemService> self(this);
    auto request = m_api.deleteResource(itemPath(id));
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return false;
    auto refetched = fetchItems(true);
    co_await refetched;
    co_return true;
}
