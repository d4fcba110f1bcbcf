// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/creditline.h"
#include "client/model/ledger.h"
#include "client/model/payment.h"
#include "client/shop/listresource.h"

#include <QDate>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;
class CacheStore;

/// What customers owe: the list of debts ("/credit", cached under "credit"), each customer's
/// ledger (cached under "ledger.<id>"), and the payments that lower a debt. It stands on the
/// floor because the sale form, the day's figures and the customer sheet read it as well as the
/// Loans page. Every list opens from the cache, so the debts can be read without a connection.
/// UI thread only.
class CreditService : public QObject
{
    Q_OBJECT

public:
    CreditService(ApiClient &api, CacheStore &cache, QObject *parent = nullptr);

    ObservableValue<QList<CreditLine>> &owed() { return m_owed.rows(); }
    QCoro::Task<QList<CreditLine>> loadCachedOwed();
    QCoro::Task<std::optional<QList<CreditLine>>> fetchOwed(bool silent = false);
    /// What the customer owes as the last list said: 0 for a customer it does not name (the list
    /// holds only those who owe).
    double balanceOf(qint64 customerId) const;

    static QString ledgerKey(qint64 customerId) { return QStringLiteral("ledger.") + QString::number(customerId); }
    /// The customer's ledger as the server sends it, then cached; nothing when it cannot be had.
    QCoro::Task<std::optional<Ledger>> fetchLedger(qint64 customerId, bool silent = false);
    /// The cached ledger; nothing when none (readable) is cached.
    QCoro::Task<std::optional<Ledger>> cachedLedger(qint64 customerId);

    /// Records a payment from the customer (in `storeId`, when given), then reads their ledger
    /// and the list of debts again. Whether the server took it.
    QCoro::Task<bool> recordPayment(qint64 customerId, double amount, QString note, std::optional<qint64> storeId);

    /// Deletes the customer's payment `paymentId`, with `reason` (a text, or null when none was
    /// typed), then reads their ledger and the list of debts again. Whether the server took it;
    /// its refusal (a role, a missing reason) is its notice.
    QCoro::Task<bool> deletePayment(qint64 customerId, qint64 paymentId, QJsonValue reason);
    /// Restores a deleted payment the same way; the server refuses one the customer no longer
    /// owes enough for.
    QCoro::Task<bool> restorePayment(qint64 customerId, qint64 paymentId);
    Q_INVOKABLE QCoro::QmlTask undeletePayment(int customerId, int paymentId);

    static QString paymentsKey(QDate day) { return QStringLiteral("payments.") + day.toString(Qt::ISODate); }
    /// The payments of a business day, deleted ones too, as the server sends them, then cached;
    /// nothing when they cannot be had.
    QCoro::Task<std::optional<QList<Payment>>> fetchDayPayments(QDate day, bool silent = false);
    /// The cached payments of the day; empty when none (readable) are cached.
    QCoro::Task<QList<Payment>> cachedDayPayments(QDate day);

    /// Reads the debts again after a change made elsewhere (a sale on credit), silently.
    Q_INVOKABLE QCoro::QmlTask refreshOwed(bool silent);

Q_SIGNALS:
    /// The server took, deleted or restored a payment: the day's figures and any open ledger
    /// may read again.
    void paymentRecorded(qint64 customerId);
    /// A customer's ledger has just been fetched and cached.
    void ledgerCached(qint64 customerId);
    void owedChanged();

private:
    QCoro::Task<> rereadAfterPayment(qint64 customerId);

    ApiClient &m_api;
    CacheStore &m_cache;
    ListResource<CreditLine> m_owed;
    Subscription m_owedWatch;
};
