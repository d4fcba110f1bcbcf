// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemservice.h"
#include "client/stock/cataloguelog.h"

#include "client/model/modelerror.h"
#include "client/net/apiclient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Talks to the server's item endpoints and turns the answers into items or write results. Reading
// and deleting go through m_items, which holds the cached list; creating and updating call the API
// directly, and writeOf condenses their answers into success plus a refusal about barcodes, if
// there was one.
QString itemPath(qint64 id)
{
    return u"/items/"_s + QString::number(id);
}

// Gives an explicit JSON null, so the field is still present in the body when there is no text.
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

ItemWrite writeOf(const ApiResult &result)
{
    // The refusals that concern the codes, in the words the server uses for them.
    static const QStringList codeRefusals{u"The barcode "_s, u"A barcode "_s, u"One of these barcodes"_s,
                                          u"Barcodes must"_s, u"An item may carry"_s};
    ItemWrite write{result.ok, {}};
    if (!result.ok && (result.status == 400 || result.status == 409)) {
        for (const QString &start : codeRefusals) {
            // Matches by the opening words, so it depends on the server's exact wording: a refusal
            // phrased otherwise still counts as a failure, but leaves barcodeRefusal unset.
            if (result.output.startsWith(start))
                write.barcodeRefusal = result.output;
        }
    }
    return write;
}
} // namespace

ItemService::ItemService(ApiClient &api, CacheStore &cache, QObject *parent)
    : QObject(parent), m_api(api), m_items(this, api, cache, u"/items"_s, ItemsKey, lcCatalogue, u"catalogue"_s)
{
}

std::optional<QList<Item>> ItemService::readList(const QJsonValue &data)
{
    if (!data.isArray())
        return std::nullopt;
    const QJsonArray array = data.toArray();
    QList<Item> items;
    items.reserve(array.size());
    // All or nothing: one unreadable element discards the whole list, so a partial catalogue is
    // not returned. An empty array is a valid list and differs from no result.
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
    return m_items.loadCached();
}

QCoro::Task<std::optional<QList<Item>>> ItemService::fetchItems(bool silent)
{
    return m_items.fetch(silent);
}

QCoro::Task<ItemWrite> ItemService::createItem(QString name, std::optional<QString> description, QStringList barcodes)
{
    QJsonObject body{{u"name"_s, name}, {u"minRestock"_s, 0}, {u"description"_s, orNull(description)}};
    // With no codes the field is left out altogether, rather than sent as an empty array.
    if (!barcodes.isEmpty())
        body.insert(u"barcodes"_s, QJsonArray::fromStringList(barcodes));
    auto request = m_api.post(u"/items"_s, body);
    const ApiResult result = co_await request;
    co_return writeOf(result);
}

QCoro::Task<ItemWrite> ItemService::updateItem(qint64 id, QString name, std::optional<Number> minRestock,
                                               std::optional<QString> description, std::optional<QStringList> barcodes)
{
    QJsonObject body{{u"name"_s, name},
                     {u"minRestock"_s, minRestock ? minRestock->toJson() : QJsonValue(QJsonValue::Null)},
                     {u"description"_s, orNull(description)}};
    // Unlike in createItem, an empty list is sent when given, as an empty array; only an absent
    // one leaves the field out.
    if (barcodes)
        body.insert(u"barcodes"_s, QJsonArray::fromStringList(*barcodes));
    auto request = m_api.patch(itemPath(id), body);
    const ApiResult result = co_await request;
    co_return writeOf(result);
}

QCoro::Task<bool> ItemService::deleteItem(qint64 id)
{
    // The list resource gets the request itself and gives back only success or failure, so no
    // refusal text reaches the caller here.
    return m_items.write(m_api.deleteResource(itemPath(id)), true);
}
