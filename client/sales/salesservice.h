// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/number.h"
#include "client/model/sale.h"
#include "client/sales/salecredit.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class ApiClient;
class CacheStore;
class StoreController;

/// The sales of one day at a time: fetched from the server, cached per day under
/// "sales.<day key>" exactly as received, filtered to a store on the way out; and the
/// three operations that change sales (record, delete, restore), each of which reads
/// the day and the stock again afterwards. UI thread only.
class SalesService : public QObject
{
    Q_OBJECT

public:
    /// Reads the stock list again (`fetchInventory` of the stock service); silent or not.
    using InventoryRefresh = std::function<QCoro::Task<>(bool silent)>;

    SalesService(ApiClient &api, CacheStore &cache, StoreController &stores, QObject *parent = nullptr);

    void setInventoryRefresh(InventoryRefresh refresh) { m_inventoryRefresh = std::move(refresh); }
    QCoro::Task<> refreshInventory(bool silent);

    /// "2024-03-05": names a day in request paths, queries and cache keys.
    static QString dayKey(QDate day);
    static QString cacheKey(QDate day) { return QStringLiteral("sales.") + dayKey(day); }

    /// The server's list for the day, cached whole, then kept to `storeId` (all stores when
    /// absent). Nothing when the answer carried no list or a sale in it cannot be read; the
    /// cache is then left as it was.
    QCoro::Task<std::optional<QList<Sale>>> fetchDaySales(QDate day, bool silent = false,
                                                          std::optional<qint64> storeId = std::nullopt);
    /// The cached list of the day, kept to `storeId` (all stores when absent); empty when
    /// nothing (readable) is cached.
    QCoro::Task<QList<Sale>> cachedDaySales(QDate day, std::optional<qint64> storeId);
    QCoro::Task<QList<Sale>> cachedDaySalesAll(QDate day);

    /// `day` is the sale's own day. `reason` is text, or null when the field never had a value.
    QCoro::Task<bool> deleteSale(QDate day, qint64 id, QJsonValue reason);
    QCoro::Task<bool> restoreSale(QDate day, qint64 id);
    /// Posts one sale for `saleDay`; without a store id the chosen store's is sent. A sale on
    /// credit names its customer and what was paid.
    QCoro::Task<bool> recordSale(QDate saleDay, qint64 itemId, std::optional<QString> note, Number price,
                                 Number quantity, std::optional<qint64> storeId,
                                 std::optional<SaleCredit> credit = std::nullopt);

    /// The day's drawers of `storeId`: each seller's expected cash and cash-up, if any. Nothing
    /// when the answer carried no list.
    QCoro::Task<std::optional<QJsonArray>> fetchCashUpFigures(QDate day, qint64 storeId, bool silent);
    /// Records `adminId`'s count of the drawer of `storeId` on `day`; `note` text or null.
    QCoro::Task<bool> recordCashUp(qint64 storeId, qint64 adminId, QDate day, Number counted, QJsonValue note);
    /// Corrects the cash-up `id` with a reason; the server takes the expected amount afresh.
    QCoro::Task<bool> correctCashUp(qint64 id, Number counted, QJsonValue note, QString reason);
    /// The organisation's cash-ups of the last 30 days (a head's), newest day first.
    QCoro::Task<std::optional<QJsonArray>> fetchRecentCashUps(bool silent);

    /// For QML: `day` is a day key; `reason` undefined or null sends null. Resolve to the result.
    Q_INVOKABLE QCoro::QmlTask removeSale(const QString &day, qint64 id, const QVariant &reason);
    Q_INVOKABLE QCoro::QmlTask undeleteSale(const QString &day, qint64 id);
    /// For QML: reads the stock list again.
    Q_INVOKABLE QCoro::QmlTask refreshStock(bool silent);

    /// The sales of a "/sales?date=" list kept to `storeId`; throws ModelError for a sale
    /// that cannot be read.
    static QList<Sale> readSales(const QJsonValue &data, std::optional<qint64> storeId);

Q_SIGNALS:
    /// A day's list with sales in it has just come from the server and been cached, whoever
    /// asked for it (the clock's silent read of today, for one): views of that day may show it.
    void dayCached(QDate day);
    /// The server took a sale posted by `recordSale` and answered with its record; the day's
    /// list has been read again by then.
    void saleRecorded(const Sale &sale);

private:
    /// The day's list and the stock, read again after a change.
    QCoro::Task<> refreshAfterChange(QDate day);

    ApiClient &m_api;
    CacheStore &m_cache;
    StoreController &m_stores;
    InventoryRefresh m_inventoryRefresh;
};
