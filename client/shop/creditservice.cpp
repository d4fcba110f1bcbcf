// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/creditservice.h"

#include "client/model/modelerror.h"
#include "client/net/apiclient.h"
#include "client/shop/shoplog.h"
#include "client/storage/cachestore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Reads and changes what customers owe, keeping the last readable answers in the cache. The fetch
// methods ask the server, parse the answer and write its raw JSON to the cache only if parsing
// worked; the cached methods put the stored JSON through the same parsers. Recording, deleting or
// restoring a payment ends in rereadAfterPayment, which renews the ledger and the debts before
// announcing the payment. The service may be destroyed during a request, so methods that use it
// afterwards check a QPointer first.
std::optional<QList<Payment>> readPayments(const QJsonValue &value, const char *where)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Payment> payments;
    try {
        for (const QJsonValue &element : value.toArray())
            payments.append(Payment::fromJson(element.toObject()));
    } catch (const ModelError &error) {
        qCWarning(lcShopCredit) << where << "cannot be read:" << error.what();
        return std::nullopt;
    }
    return payments;
}

// A value that is not an object, such as null, gives nothing without a log line; only an object
// that fails to parse is logged.
std::optional<Ledger> readLedger(const QJsonValue &value, const char *where)
{
    if (!value.isObject())
        return std::nullopt;
    try {
        return Ledger::fromJson(value.toObject());
    } catch (const ModelError &error) {
        qCWarning(lcShopCredit) << where << "cannot be read:" << error.what();
        return std::nullopt;
    }
}
} // namespace

CreditService::CreditService(ApiClient &api, CacheStore &cache, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache),
      m_owed(this, api, cache, u"/credit"_s, u"credit"_s, lcShopCredit, u"debts"_s)
{
    // Passes each change of the observed list on as a plain signal for those who do not subscribe
    // to the value itself.
    m_owedWatch = m_owed.rows().subscribe(this, [this](const QList<CreditLine> &) { Q_EMIT owedChanged(); });
}

QCoro::Task<QList<CreditLine>> CreditService::loadCachedOwed()
{
    return m_owed.loadCached();
}

QCoro::Task<std::optional<QList<CreditLine>>> CreditService::fetchOwed(bool silent)
{
    return m_owed.fetch(silent);
}

// Searches the list held in memory and asks neither cache nor server, so the answer is as old as
// the last load. Lines without a customer are skipped, and a line without a balance counts as 0.
double CreditService::balanceOf(qint64 customerId) const
{
    for (const CreditLine &line : m_owed.value()) {
        if (line.customer && line.customer->id == customerId)
            return line.balance ? line.balance->toDouble() : 0.0;
    }
    return 0.0;
}

QCoro::Task<std::optional<Ledger>> CreditService::fetchLedger(qint64 customerId, bool silent)
{
    QPointer<CreditService> self(this);
    auto request = m_api.get(u"/customers/%1/ledger"_s.arg(customerId), silent);
    const ApiResult result = co_await request;
    // The order matters: once the service is gone, m_cache and the signals below must not be
    // touched.
    if (!self || !result.ok)
        co_return std::nullopt;
    std::optional<Ledger> ledger = readLedger(result.data, "the server's ledger");
    if (!ledger)
        co_return std::nullopt;
    // Only a ledger that could be read reaches the cache.
    m_cache.write(ledgerKey(customerId), result.data);
    // Follows the write, and is skipped when the request failed or the ledger could not be read.
    Q_EMIT ledgerCached(customerId);
    co_return ledger;
}

QCoro::Task<std::optional<Ledger>> CreditService::cachedLedger(qint64 customerId)
{
    auto read = m_cache.read(ledgerKey(customerId));
    const QJsonValue cached = co_await read;
    // No QPointer is needed, as nothing of the service is used after the wait.
    co_return readLedger(cached, "the cached ledger");
}

QCoro::Task<std::optional<QList<Payment>>> CreditService::fetchDayPayments(QDate day, bool silent)
{
    QPointer<CreditService> self(this);
    auto request = m_api.get(u"/payments?date="_s + day.toString(Qt::ISODate), silent);
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return std::nullopt;
    std::optional<QList<Payment>> payments = readPayments(result.data, "the server's payments");
    // An empty list is a readable answer and replaces what was cached for the day; an unreadable
    // one leaves the cache as it was.
    if (payments)
        m_cache.write(paymentsKey(day), result.data);
    co_return payments;
}

QCoro::Task<QList<Payment>> CreditService::cachedDayPayments(QDate day)
{
    auto read = m_cache.read(paymentsKey(day));
    const QJsonValue cached = co_await read;
    // Here a day without payments and a day that was never cached look the same: both give an
    // empty list.
    co_return readPayments(cached, "the cached payments").value_or(QList<Payment>{});
}

QCoro::Task<bool> CreditService::recordPayment(qint64 customerId, double amount, QString note,
                                               std::optional<qint64> storeId)
{
    QPointer<CreditService> self(this);
    // An empty note and an absent store are sent as explicit nulls, so all three keys are present
    // in each request.
    const QJsonObject body{
        {u"amount"_s, amount},
        {u"note"_s, note.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(note)},
        {u"store_id"_s, storeId ? QJsonValue(*storeId) : QJsonValue(QJsonValue::Null)},
    };
    auto request = m_api.post(u"/customers/%1/payments"_s.arg(customerId), body);
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return false;
    auto reread = rereadAfterPayment(customerId);
    co_await reread;
    // True tells that the server took the payment, even if reading the lists again failed.
    co_return true;
}

QCoro::Task<bool> CreditService::deletePayment(qint64 customerId, qint64 paymentId, QJsonValue reason)
{
    QPointer<CreditService> self(this);
    // Any value that is not a string, undefined included, becomes null; an empty string is still a
    // string and goes out as it is.
    const QJsonValue sent = reason.isString() ? reason : QJsonValue(QJsonValue::Null);
    auto request = m_api.patch(u"/payments/"_s + QString::number(paymentId), QJsonObject{{u"reason"_s, sent}});
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return false;
    // The customer is not part of the request and serves only to choose which ledger to read
    // again.
    auto reread = rereadAfterPayment(customerId);
    co_await reread;
    co_return true;
}

QCoro::Task<bool> CreditService::restorePayment(qint64 customerId, qint64 paymentId)
{
    QPointer<CreditService> self(this);
    auto request = m_api.patch(u"/payments/"_s + QString::number(paymentId) + u"/undelete"_s, QJsonObject{});
    const ApiResult result = co_await request;
    if (!self || !result.ok)
        co_return false;
    auto reread = rereadAfterPayment(customerId);
    co_await reread;
    co_return true;
}

// Wraps restorePayment in a task that QML can wait on; the ids widen from int to qint64.
QCoro::QmlTask CreditService::undeletePayment(int customerId, int paymentId)
{
    return restorePayment(customerId, paymentId);
}

// Reads the ledger, then the debts, one after the other, and signals last, so that listeners
// asking balanceOf find the new list if it could be fetched. The results are not checked: the
// payment is announced even when a read fails.
QCoro::Task<> CreditService::rereadAfterPayment(qint64 customerId)
{
    QPointer<CreditService> self(this);
    auto ledger = fetchLedger(customerId, true);
    co_await ledger;
    if (!self)
        co_return;
    auto owed = fetchOwed(true);
    co_await owed;
    if (self)
        Q_EMIT paymentRecorded(customerId);
}

QCoro::QmlTask CreditService::refreshOwed(bool silent)
{
    // The service and the flag are parameters, not captures: parameters are copied into the
    // coroutine's frame, while the lambda object is gone once refreshOwed returns.
    return [](CreditService *self, bool silent) -> QCoro::Task<bool> {
        auto fetched = self->fetchOwed(silent);
        co_return (co_await fetched).has_value();
    }(this, silent);
}
