// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/db/database.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

/// Customers' credit over the database: the terms of a sale on credit, and the
/// balance each credit sale keeps (`sale.balance`), which is what its customer
/// still owes of it once their live payments are allocated to the oldest unpaid
/// sales first (CreditMath). Every change of a customer's credit (a credit sale
/// recorded, deleted or restored, a payment recorded, deleted or restored) runs
/// in the caller's transaction with the customer's row locked (FOR UPDATE on
/// PostgreSQL; SQLite writers are serialised) and ends with reallocate(), so the
/// kept balances always add up to what the ledger says.
class CreditLedger
{
public:
    struct Customer
    {
        qint64 id = 0;
        QString name;
        QString phone;
    };

    CreditLedger(const QSqlDatabase &db, Database::Dialect dialect);

    /// The active customer of the organisation: 404 "Customer not found."
    /// otherwise. `lock` holds the row until the transaction ends, as a
    /// payment's check of the balance needs; a sale needs only that the
    /// customer exists, and reallocate() locks the row after the sale's stock
    /// rows, in the order every writer takes them.
    Customer requireCustomer(qint64 orgId, qint64 customerId, bool lock);
    /// The customers of `ids` that requireCustomer would find, read together (unlocked).
    QHash<qint64, Customer> findCustomers(qint64 orgId, const QList<qint64> &ids);
    /// The customer of `customers` (from findCustomers), refused as requireCustomer refuses a missing one.
    static const Customer &requireCustomer(const QHash<qint64, Customer> &customers, qint64 customerId);

    /// The credit, in ten-thousandths, that a sale of `totalPrice` with `paid`
    /// (absent: paid in full) gives: 422 when paid is more than the total, or
    /// when it is less and the sale names no customer.
    static qint64 requireTerms(double totalPrice, std::optional<double> paid, bool hasCustomer);
    /// What a sale stores as `paid`: null when it was paid in full, so only a
    /// sale that gave credit counts as one.
    static std::optional<double> storedPaid(double totalPrice, std::optional<double> paid);

    /// Sets the balance of each of the customer's credit sales from their live
    /// payments, oldest sale (by date, then id) first; a deleted sale owes 0.
    /// Only the sales whose balance changes are written.
    void reallocate(qint64 customerId);

    /// What the customer owes, in ten-thousandths: the live credit sales'
    /// credit less the live payments (below 0 when money is held for them).
    qint64 balance(qint64 customerId);

    /// Who records a payment.
    struct Recorder
    {
        qint64 orgId = 0;
        qint64 adminId = 0;
        QString name; // "First Last" at the time
    };
    struct NewPayment
    {
        double amount = 0;
        std::optional<QString> note;
        std::optional<qint64> storeId;
        QDateTime date; // UTC
    };
    /// Records a payment of the customer (locked by requireCustomer) and
    /// allocates it: 422 when it is more than they owe.
    qint64 recordPayment(const Recorder &recorder, const Customer &customer, const NewPayment &payment,
                         const QDateTime &at);

    /// What a delete or restore needs of a payment.
    struct StoredPayment
    {
        qint64 id = 0;
        qint64 customerId = 0;
        QString customerName;
        double amount = 0;
        bool deleted = false;
    };
    /// The payment of the organisation, its customer and then itself locked; nothing when there is none.
    std::optional<StoredPayment> findPayment(qint64 orgId, qint64 paymentId);
    /// Marks the payment deleted (409 when it is); what it paid is owed again.
    void removePayment(const StoredPayment &payment, const std::optional<QString> &reason);
    /// 409 unless it is deleted, 422 when the customer no longer owes that much; clears the deletion.
    void restorePayment(const StoredPayment &payment);

    /// One line of a customer's ledger: a sale on credit or a payment, live or deleted.
    struct Entry
    {
        enum class Kind { sale, payment };
        Kind kind = Kind::sale;
        qint64 id = 0;
        QDateTime date;
        qint64 amount = 0;       ///< the credit a sale gave, or what a payment paid
        qint64 balanceAfter = 0; ///< the customer's balance after it, in the order of dates
        bool deleted = false;
        std::optional<QString> note;
        QString adminName;
        std::optional<qint64> storeId;
        std::optional<QString> storeName;
        // A sale's
        QString itemName;
        double quantity = 0;
        double unitPrice = 0;
        double totalPrice = 0;
        double paid = 0;
        double balance = 0;
        // A payment's
        std::optional<QString> deleteReason;
    };
    struct Ledger
    {
        qint64 balance = 0;
        std::vector<Entry> entries; ///< newest first
    };
    /// The customer's sales on credit and payments, with the running balance:
    /// in the order of their dates (a sale before a payment of the same
    /// instant), a live entry moves the balance and a deleted one does not.
    Ledger ledger(qint64 customerId);

    /// A customer who owes money.
    struct Owing
    {
        qint64 customerId = 0;
        qint64 balance = 0;
        QDateTime oldestUnpaid; ///< the date of their oldest sale not yet paid off
        std::optional<QDateTime> lastPayment;
    };
    /// The active customers of the organisation whose balance is above 0, by
    /// the date of their oldest unpaid sale, then id.
    std::vector<Owing> owing(qint64 orgId);

private:
    /// 422 unless the customer owes at least `amount` (ten-thousandths).
    void requireOwes(const QString &name, qint64 customerId, qint64 amount);

    QSqlDatabase m_db;
    Database::Dialect m_dialect;
};
