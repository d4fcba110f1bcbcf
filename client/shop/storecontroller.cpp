// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/storecontroller.h"
#include "client/shop/shoplog.h"

#include "client/net/apiclient.h"

#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Keeps the stores and the chosen id as two observable values and turns their changes into
// signals. Loading, fetching and writing go through m_stores, after which chooseSingleOrNone() may
// settle the choice. loadCached() lets it do so whatever was chosen before, while refresh() and
// thenRefresh() do so only while none is chosen. These three coroutines hold a QPointer across
// their wait, since the controller may be destroyed meanwhile.
const QString StoresKey = u"stores"_s;
} // namespace

StoreController::StoreController(ApiClient &api, CacheStore &cache, QObject *parent)
    : QObject(parent), m_api(api), m_stores(this, api, cache, u"/stores"_s, StoresKey, lcShopStores, u"store list"_s)
{
    // Both values change the name under the logo; the list changes the rest as well.
    m_mirrors.add(m_stores.rows().subscribe(this, [this](const QList<Store> &) {
        Q_EMIT storesChanged();
        Q_EMIT chosenStoreChanged();
    }));
    m_mirrors.add(m_chosenStoreId.subscribe(this, [this](qint64) { Q_EMIT chosenStoreChanged(); }));
}

QCoro::Task<QList<Store>> StoreController::loadCached()
{
    QPointer<StoreController> self(this);
    auto loaded = m_stores.loadCached();
    QList<Store> stores = co_await loaded;
    // A null self means the controller went during the wait; the list is a local of the coroutine
    // and can still be returned.
    if (self)
        chooseSingleOrNone();
    co_return stores;
}

QCoro::Task<std::optional<QList<Store>>> StoreController::refresh(bool silent)
{
    QPointer<StoreController> self(this);
    auto fetching = m_stores.fetch(silent);
    std::optional<QList<Store>> stores = co_await fetching;
    if (self && stores && noneChosen())
        chooseSingleOrNone();
    co_return stores;
}

void StoreController::choose(std::optional<qint64> storeId)
{
    // The id is not checked against the list: one that matches no store is kept, and chosenStore()
    // then returns nothing.
    m_chosenStoreId.set(storeId.value_or(NoStore));
}

std::optional<Store> StoreController::singleStore() const
{
    if (m_stores.value().size() != 1)
        return std::nullopt;
    return m_stores.value().constFirst();
}

std::optional<Store> StoreController::chosenStore() const
{
    return storeById(m_chosenStoreId.value());
}

std::optional<Store> StoreController::storeById(qint64 storeId) const
{
    for (const Store &store : m_stores.value()) {
        if (store.id && *store.id == storeId)
            return store;
    }
    return std::nullopt;
}

QString StoreController::chosenStoreName() const
{
    const auto chosen = chosenStore();
    return chosen ? chosen->name.value_or(QString()) : QString();
}

void StoreController::chooseSingleOrNone()
{
    const auto single = singleStore();
    // A list holding only store 7 chooses 7; an empty list, or stores 7 and 9, gives NoStore, as
    // does a single store without an id.
    m_chosenStoreId.set(single && single->id ? *single->id : NoStore);
}

QJsonObject StoreController::body(const QString &name, const std::optional<QString> &address,
                                  const std::optional<QString> &type)
{
    // An absent address or type is sent as an explicit null, so the three keys are in every body.
    return QJsonObject{
        {u"name"_s, name},
        {u"address"_s, address ? QJsonValue(*address) : QJsonValue(QJsonValue::Null)},
        {u"type"_s, type ? QJsonValue(*type) : QJsonValue(QJsonValue::Null)},
    };
}

QCoro::Task<bool> StoreController::thenRefresh(QCoro::Task<ApiResult> request)
{
    QPointer<StoreController> self(this);
    auto written = m_stores.write(std::move(request));
    const bool done = co_await written;
    // The write has fetched the list again by now, so adding the very first store also chooses it.
    if (self && done && noneChosen())
        chooseSingleOrNone();
    co_return done;
}

QCoro::Task<bool> StoreController::addStore(QString name, std::optional<QString> address, std::optional<QString> type)
{
    return thenRefresh(m_api.post(u"/stores"_s, body(name, address, type)));
}

QCoro::Task<bool> StoreController::editStore(qint64 storeId, QJsonObject changes)
{
    return thenRefresh(m_api.patch(u"/stores/"_s + QString::number(storeId), changes));
}

void StoreController::chooseStore(qint64 storeId)
{
    // Any negative id is turned into NoStore here, because noneChosen() compares with -1 exactly.
    choose(storeId < 0 ? std::nullopt : std::optional(storeId));
}

QCoro::QmlTask StoreController::refreshStores(bool silent)
{
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would vanish with the temporary lambda at the first suspension.
    return [](StoreController *self, bool silent) -> QCoro::Task<bool> {
        auto refreshed = self->refresh(silent);
        co_return (co_await refreshed).has_value();
    }(this, silent);
}
