// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/inventory.h"
#include "client/model/number.h"
#include "client/model/store.h"
#include "client/sales/salecredit.h"
#include "client/sales/serialgate.h"
#include "client/shop/unsentsales.h"
#include "client/storage/observablevalue.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class ApiClient;
class BulkRecordsModel;
class CacheStore;
class Clock;
class NoticeSink;
class SalesService;

/// Sales a shop makes while it cannot reach the server, kept under "bulk_sales_records" so
/// that they survive a restart, and sent in one "/sales/bulk" request on the user's word;
/// as UnsentSales it tells the logout how many would be lost. Each record carries an id
/// unique within the queue, by which the server recognises a record it has already
/// recorded: a send whose answer was lost can be repeated safely, since records leave the
/// queue only when an answer says they were recorded. Every change re-reads the stored
/// list, changes it and writes it back one at a time, so a sale queued while a send runs
/// keeps its place. UI thread only.
class BulkSalesQueue : public UnsentSales
{
    Q_OBJECT

    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    /// The queue's cards, for the records sheet.
    Q_PROPERTY(BulkRecordsModel *cards READ cards CONSTANT)
    /// Under "Confirm" when one press cannot send them all: how many wait for the next press.
    Q_PROPERTY(QString confirmNote READ confirmNote NOTIFY recordsChanged)

public:
    static inline const QString CacheKey = QStringLiteral("bulk_sales_records");
    /// The server processes at most this many records of one send; the rest wait for the next.
    static constexpr int MaxPerSend = 1000;
    /// Record ids are drawn from 0 to this, inclusive.
    static constexpr qint64 MaxId = 9'999'999;

    /// A random id from 0 to `MaxId`.
    using IdSource = std::function<qint64()>;

    BulkSalesQueue(ApiClient &api, CacheStore &cache, NoticeSink &notices, SalesService &sales, const Clock &clock,
                   QObject *parent = nullptr);

    /// For tests: where record ids come from.
    void setIdSource(IdSource source) { m_drawId = std::move(source); }

    /// The queue, oldest first, as stored.
    ObservableValue<QList<QJsonObject>> &records() { return m_records; }
    /// The ids of the records that kept the last send from starting.
    ObservableValue<QSet<qint64>> &blocking() { return m_blocking; }

    QCoro::Task<> loadQueue();
    /// Appends a sale as entered; a missing quantity or price is stored as null. A sale on
    /// credit keeps its customer's id and what was paid, and the customer for its card. False
    /// when the queue could not be saved: the sale is then not queued, on disk or in memory.
    QCoro::Task<bool> enqueueSale(Inventory row, Store store, std::optional<Number> quantity,
                                  std::optional<Number> price, std::optional<QString> note, QDate saleDay,
                                  std::optional<SaleCredit> credit = std::nullopt);
    QCoro::Task<> deleteRecord(qint64 id);
    QCoro::Task<> clearQueue();
    /// True when the server took the request; what it rejected stays queued with its reason.
    QCoro::Task<bool> sendQueue();

    BulkRecordsModel *cards() const { return m_cards; }
    int count() const override { return static_cast<int>(m_records.value().size()); }
    bool sending() const { return m_sending; }

    /// What keeps a record from being sent.
    enum class Lack { Nothing, QuantityAndPrice, Quantity, Price, Incomplete };
    static Lack lackOf(const QJsonObject &record);
    /// What a record lacks to be sent, as its card says it ("No quantity", "No price", …), in
    /// the interface language; empty when it can be sent.
    static QString problemOf(const QJsonObject &record);
    /// The object sent for a record: "id", "item_id", "store_id", "quantity", "price", "date", "note",
    /// and for a sale on credit "customer_id" and "paid".
    static QJsonObject sentForm(const QJsonObject &record);
    QString confirmNote() const { return confirmNoteFor(count()); }
    /// Empty for `queued` up to `MaxPerSend`; else what one press sends and what stays.
    static QString confirmNoteFor(int queued);
    /// The notice shown when incomplete records keep the queue from being sent.
    static QString blockedNotice(const QList<QJsonObject> &blocking);
    static std::optional<qint64> idOf(const QJsonObject &record);

    /// For QML; each resolves when done (`send` to its result).
    Q_INVOKABLE QCoro::QmlTask load();
    Q_INVOKABLE QCoro::QmlTask remove(qint64 id);
    Q_INVOKABLE QCoro::QmlTask clear();
    Q_INVOKABLE QCoro::QmlTask send();

Q_SIGNALS:
    void recordsChanged();
    void sendingChanged();

private:
    QCoro::Task<QList<QJsonObject>> readStored();
    /// Saves `records` as the queue; only once they are on disk does the queue in memory take them.
    QCoro::Task<bool> store(QList<QJsonObject> records);
    /// The stored list after a send: unsent records as they are, rejected ones with the
    /// server's answer, recorded ones gone.
    static QList<QJsonObject> merged(const QList<QJsonObject> &stored, const QHash<qint64, QJsonObject> &sent,
                                     const QHash<qint64, QJsonObject> &rejected);
    void setSending(bool sending);

    ApiClient &m_api;
    CacheStore &m_cache;
    NoticeSink &m_notices;
    SalesService &m_sales;
    const Clock &m_clock;
    IdSource m_drawId;
    ObservableValue<QList<QJsonObject>> m_records;
    ObservableValue<QSet<qint64>> m_blocking;
    SerialGate m_gate{this};
    bool m_sending = false;
    Subscription m_mirror;
    BulkRecordsModel *m_cards = nullptr;
};
