// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/store.h"
#include "client/shop/listresource.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QVariant>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;
class CacheStore;

/// The organisation's stores, in the server's order, and the chosen store that filters the
/// other screens. The chosen store is kept as an id (-1 for none): a refresh looks it up
/// again and never changes it, except to choose the only store while none is chosen. The
/// list is cached under "stores" exactly as the server sent it. UI thread only.
class StoreController : public QObject
{
    Q_OBJECT

    Q_PROPERTY(int count READ count NOTIFY storesChanged)
    Q_PROPERTY(qint64 chosenStoreId READ chosenStoreIdValue NOTIFY chosenStoreChanged)
    Q_PROPERTY(bool hasSingleStore READ hasSingleStore NOTIFY storesChanged)
    Q_PROPERTY(bool noneChosen READ noneChosen NOTIFY chosenStoreChanged)
    /// The name under the logo: only when there is not exactly one store and one is chosen.
    Q_PROPERTY(bool showChosenName READ showChosenName NOTIFY chosenStoreChanged)
    /// Empty when the chosen id matches no store.
    Q_PROPERTY(QString chosenStoreName READ chosenStoreName NOTIFY chosenStoreChanged)

public:
    static constexpr qint64 NoStore = -1;

    StoreController(ApiClient &api, CacheStore &cache, QObject *parent = nullptr);

    ObservableValue<QList<Store>> &stores() { return m_stores.rows(); }
    ObservableValue<qint64> &chosenStoreId() { return m_chosenStoreId; }

    /// Takes the cached list; chooses its only store, or none. A cached list that cannot be
    /// read is logged and leaves the stores as they were.
    QCoro::Task<QList<Store>> loadCached();
    /// The server's list, or nothing when the answer carried no data.
    QCoro::Task<std::optional<QList<Store>>> refresh(bool silent = false);
    void choose(std::optional<qint64> storeId);
    std::optional<Store> singleStore() const;
    bool hasSingleStore() const { return singleStore().has_value(); }
    bool noneChosen() const { return m_chosenStoreId.value() == NoStore; }
    std::optional<Store> chosenStore() const;
    /// The store with this id in the list, if it is there.
    std::optional<Store> storeById(qint64 storeId) const;
    QCoro::Task<bool> addStore(QString name, std::optional<QString> address, std::optional<QString> type);
    /// Sends only the keys in `changes`: an absent key keeps its value, a null address clears it.
    QCoro::Task<bool> editStore(qint64 storeId, QJsonObject changes);

    int count() const { return static_cast<int>(m_stores.value().size()); }
    qint64 chosenStoreIdValue() const { return m_chosenStoreId.value(); }
    bool showChosenName() const { return !hasSingleStore() && !noneChosen(); }
    QString chosenStoreName() const;

    /// For QML: a negative id chooses none.
    Q_INVOKABLE void chooseStore(qint64 storeId);
    Q_INVOKABLE void chooseAll() { choose(std::nullopt); }
    /// For QML: resolves to whether a list came back.
    Q_INVOKABLE QCoro::QmlTask refreshStores(bool silent);

Q_SIGNALS:
    void storesChanged();
    void chosenStoreChanged();

private:
    static QJsonObject body(const QString &name, const std::optional<QString> &address,
                            const std::optional<QString> &type);
    void chooseSingleOrNone();
    /// Refreshes the list after a change the server accepted; the rule of `refresh` chooses.
    QCoro::Task<bool> thenRefresh(QCoro::Task<ApiResult> request);

    ApiClient &m_api;
    ListResource<Store> m_stores;
    ObservableValue<qint64> m_chosenStoreId{NoStore};
    Subscription m_mirrors;
};
