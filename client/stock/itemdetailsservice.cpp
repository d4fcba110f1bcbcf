// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemdetailsservice.h"
#include "client/stock/cataloguelog.h"

#include "client/model/jsontext.h"
#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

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

QCoro::Task<std::optional<Item>> ItemDetailsService::readInBackground(QByteArray text)
{
    // An item's details carry its whole history of sales and movements: reading a busy item
    // takes longer than a frame, so it happens on a pool thread.
    auto reading = QtConcurrent::run([text = std::move(text)]() -> std::optional<Item> {
        if (text.isEmpty())
            return std::nullopt;
        return read(JsonText::parse(text));
    });
    co_return co_await reading;
}

QCoro::Task<std::optional<Item>> ItemDetailsService::cachedItemDetails(qint64 itemId)
{
    auto reading = m_cache.readJson(keyOf(itemId));
    QByteArray cached = co_await reading;
    auto decoding = readInBackground(std::move(cached));
    co_return co_await decoding;
}

QCoro::Task<std::optional<Item>> ItemDetailsService::fetchItemDetails(qint64 itemId)
{
    QPointer<ItemDetailsService> self(this);
    auto request = m_api.getText(u"/items/"_s + QString::number(itemId), true);
    ApiTextResult result = co_await request;
    if (!self)
        co_return std::nullopt;
    auto decoding = readInBackground(result.data);
    std::optional<Item> item = co_await decoding;
    // Only what reads as an item is kept, so the cached copy stays usable.
    if (self && item)
        m_cache.writeJson(keyOf(itemId), std::move(result.data));
    co_return item;
}
