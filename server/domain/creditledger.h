// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/db/database.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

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

    /// The active customer of the organisation, locked: 404 "Customer not found." otherwise.
    Customer requireCustomer(qint64 orgId, qint64 customerId);
    /// The customers of `ids` that requireCustomer would find, read and locked together in ascending order.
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

private:
    QSqlDatabase m_db;
    Database::Dialect m_dialect;
};
