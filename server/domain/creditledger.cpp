// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/creditledger.h"

#include "server/db/sql.h"
#include "server/domain/creditmath.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// Keeps what customers owe: sales on credit raise the debt, payments lower it. The debt exists in
// two forms, computed from sales and payments by balance() and ledger(), and spread over the
// `balance` column of the sales by reallocate(), which owing() reads. Recording, removing or
// restoring a payment therefore ends in reallocate(). requireTerms() and storedPaid() settle how a
// sale is kept: a null `paid` marks one without credit, and the debt queries skip it. Postgres
// locks the customer row before credit changes, which needs a surrounding transaction; for other
// dialects no lock is requested.
CreditLedger::CreditLedger(const QSqlDatabase &db, Database::Dialect dialect) : m_db(db), m_dialect(dialect)
{
}

CreditLedger::Customer CreditLedger::requireCustomer(qint64 orgId, qint64 customerId, bool lock)
{
    // Only Postgres gets the row lock; elsewhere `lock` has no effect and the plain lookup below
    // answers. Either way an inactive customer or one of another organisation gives the same 404.
    if (lock && m_dialect == Database::Dialect::postgres) {
        Sql query(m_db, u"SELECT id, name, phonenumber FROM customer WHERE id = ? AND org_id = ? AND is_active "
                        u"FOR UPDATE"_s);
        query.bind(customerId).bind(orgId).exec();
        if (!query.next())
            throw ApiError(404, u"Customer not found."_s);
        return {query.id(0), query.text(1), query.text(2)};
    }
    const QHash<qint64, Customer> found = findCustomers(orgId, {customerId});
    // The overload returns a reference into `found`; it is copied into the result before the local
    // hash goes away.
    return requireCustomer(found, customerId);
}

QHash<qint64, CreditLedger::Customer> CreditLedger::findCustomers(qint64 orgId, const QList<qint64> &ids)
{
    // The number of placeholders is fixed, so one statement text serves a list of any length.
    static const QString statement =
        u"SELECT id, name, phonenumber FROM customer WHERE org_id = ? AND is_active AND id IN ("_s +
        Sql::places(Sql::listPlaces) + u')';
    QHash<qint64, Customer> customers;
    for (qsizetype from = 0; from < ids.size(); from += Sql::listPlaces) {
        Sql query(m_db, statement);
        query.bind(orgId);
        // A short last batch is padded with the last id: three ids in five places bind as a, b, c,
        // c, c. Repeats inside IN add no rows.
        for (qsizetype n = 0; n < Sql::listPlaces; ++n)
            query.bind(ids.at(std::min(from + n, ids.size() - 1)));
        query.exec();
        while (query.next())
            customers.insert(query.id(0), {query.id(0), query.text(1), query.text(2)});
    }
    return customers;
}

// The reference points into `customers`, so the hash must outlive its use and stay unchanged
// meanwhile.
const CreditLedger::Customer &CreditLedger::requireCustomer(const QHash<qint64, Customer> &customers, qint64 customerId)
{
    const auto it = customers.constFind(customerId);
    if (it == customers.cend())
        throw ApiError(404, u"Customer not found."_s);
    return *it;
}

qint64 CreditLedger::requireTerms(double totalPrice, std::optional<double> paid, bool hasCustomer)
{
    // No `paid` means the sale is settled in full: no credit, and no customer needed.
    if (!paid)
        return 0;
    // Compared in whole units, as the credit is counted, rather than as doubles.
    if (CreditMath::units(*paid) > CreditMath::units(totalPrice))
        throw ApiError(422, u"Paid must not be more than the sale's total."_s);
    const qint64 credit = CreditMath::credit(totalPrice, paid);
    if (credit > 0 && !hasCustomer)
        throw ApiError(422, u"A sale on credit needs a customer."_s);
    return credit;
}

// Gives a fully paid sale a null `paid`, even if the caller named the sum: 50 paid of 50 leaves no
// credit, so the sale stays out of the queries that ask for `paid IS NOT NULL`.
std::optional<double> CreditLedger::storedPaid(double totalPrice, std::optional<double> paid)
{
    if (CreditMath::credit(totalPrice, paid) == 0)
        return std::nullopt;
    return paid;
}

// Rebuilds the balances from all live payments instead of adjusting them by a difference, so
// running it again changes nothing. It must run after the change it accounts for, within the same
// transaction.
void CreditLedger::reallocate(qint64 customerId)
{
    // Held until the transaction ends, so two changes of one customer's credit
    // never allocate from the same payments (the customer may since be deleted).
    if (m_dialect == Database::Dialect::postgres)
        Sql(m_db, u"SELECT id FROM customer WHERE id = ? FOR UPDATE"_s).bind(customerId).exec();
    Sql paidIn(m_db, u"SELECT amount FROM payment WHERE customer_id = ? AND NOT is_deleted"_s);
    paidIn.bind(customerId).exec();
    qint64 payments = 0;
    while (paidIn.next())
        payments += CreditMath::units(paidIn.real(0));

    // Deleted sales are read too, so that a balance they still hold is set to 0. Date order, then
    // id, fixes the order in which allocate() sees the credits.
    Sql sales(m_db, u"SELECT id, total_price, paid, balance, is_deleted FROM sale WHERE customer_id = ? AND paid IS "
                    u"NOT NULL ORDER BY date, id"_s);
    sales.bind(customerId).exec();
    struct Row
    {
        qint64 id;
        qint64 kept;
        bool live;
    };
    std::vector<Row> rows;
    std::vector<qint64> credits;
    while (sales.next()) {
        const bool live = !sales.flag(4);
        rows.push_back({sales.id(0), CreditMath::units(sales.real(3)), live});
        if (live)
            credits.push_back(CreditMath::credit(sales.real(1), sales.real(2)));
    }
    const std::vector<qint64> balances = CreditMath::allocate(credits, payments);
    size_t next = 0;
    for (const Row &row : rows) {
        // `balances` has entries for live sales only, so the index moves on only for those: live,
        // deleted, live take balances[0], 0 and balances[1].
        const qint64 balance = row.live ? balances[next++] : 0;
        // Compared in units, so that only sales whose balance really changed are written.
        if (balance == row.kept)
            continue;
        Sql(m_db, u"UPDATE sale SET balance = ? WHERE id = ?"_s).bind(CreditMath::amount(balance)).bind(row.id).exec();
    }
}

// Works from sales and payments, not the stored balances, so it is right even before reallocate()
// has run. The result is in units and goes negative when payments exceed the credit, for instance
// after a sale was deleted.
qint64 CreditLedger::balance(qint64 customerId)
{
    qint64 owed = 0;
    Sql sales(m_db,
              u"SELECT total_price, paid FROM sale WHERE customer_id = ? AND paid IS NOT NULL AND NOT is_deleted"_s);
    sales.bind(customerId).exec();
    while (sales.next())
        owed += CreditMath::credit(sales.real(0), sales.real(1));
    Sql paidIn(m_db, u"SELECT amount FROM payment WHERE customer_id = ? AND NOT is_deleted"_s);
    paidIn.bind(customerId).exec();
    while (paidIn.next())
        owed -= CreditMath::units(paidIn.real(0));
    return owed;
}

// `amount` is in units and must not yet be part of the live payments, or it would be subtracted
// twice. Paying exactly what is owed passes: with 300000 owed, 300000 is accepted and 300001
// refused.
void CreditLedger::requireOwes(const QString &name, qint64 customerId, qint64 amount)
{
    const qint64 owed = balance(customerId);
    if (owed <= 0)
        throw ApiError(422, u"%1 owes nothing."_s.arg(MessageText::name(name)));
    if (amount > owed)
        throw ApiError(422, u"The payment is more than %1 owes (%2 BR)."_s.arg(
                                MessageText::name(name), MessageText::number(CreditMath::amount(owed))));
}

qint64 CreditLedger::recordPayment(const Recorder &recorder, const Customer &customer, const NewPayment &payment,
                                   const QDateTime &at)
{
    // The check must come before the insert: a customer owing 50 who pays 50 would owe 0
    // afterwards and be refused. The customer should already be locked, so that two payments
    // cannot both pass against the same debt.
    requireOwes(customer.name, customer.id, CreditMath::units(payment.amount));
    Sql insert(m_db, u"INSERT INTO payment (org_id, customer_id, store_id, admin_id, admin_name, amount, note, date, "
                     "created_at, is_deleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    insert.bind(recorder.orgId)
        .bind(customer.id)
        .bind(payment.storeId)
        .bind(recorder.adminId)
        .bind(recorder.name)
        .bind(payment.amount)
        .bind(payment.note)
        .bind(payment.date)
        .bind(at)
        .bind(false)
        .exec()
        .next();
    const qint64 id = insert.id(0);
    // Runs after the insert, so that the new payment is among those summed.
    reallocate(customer.id);
    return id;
}

// Reads the payment twice: first only to learn whose it is, then again once the customer is
// locked, so that the amount and the deleted flag are current. Taking the locks in another order
// than the other credit changes could deadlock.
std::optional<CreditLedger::StoredPayment> CreditLedger::findPayment(qint64 orgId, qint64 paymentId)
{
    // The customer first, as every change of their credit locks it.
    Sql owner(m_db, u"SELECT customer_id FROM payment WHERE id = ? AND org_id = ?"_s);
    owner.bind(paymentId).bind(orgId).exec();
    if (!owner.next())
        return std::nullopt;
    const qint64 customerId = owner.id(0);
    const bool pg = m_dialect == Database::Dialect::postgres;
    if (pg)
        Sql(m_db, u"SELECT id FROM customer WHERE id = ? FOR UPDATE"_s).bind(customerId).exec();
    // `OF p` limits this lock to the payment, as the joined customer row is locked already.
    Sql query(m_db, u"SELECT p.id, p.customer_id, c.name, p.amount, p.is_deleted FROM payment p JOIN customer c ON "
                    u"c.id = p.customer_id WHERE p.id = ?"_s +
                        (pg ? u" FOR UPDATE OF p"_s : QString()));
    query.bind(paymentId).exec();
    if (!query.next())
        return std::nullopt;
    return StoredPayment{query.id(0), query.id(1), query.text(2), query.real(3), query.flag(4)};
}

void CreditLedger::removePayment(const StoredPayment &payment, const std::optional<QString> &reason)
{
    // Refusing a second deletion also keeps the first reason from being overwritten.
    if (payment.deleted)
        throw ApiError(409, u"This payment is already deleted."_s);
    // The row is only marked, so ledger() can still list it with its reason and restorePayment()
    // can bring it back.
    Sql(m_db, u"UPDATE payment SET is_deleted = ?, delete_reason = ? WHERE id = ?"_s)
        .bind(true)
        .bind(reason)
        .bind(payment.id)
        .exec();
    reallocate(payment.customerId);
}

void CreditLedger::restorePayment(const StoredPayment &payment)
{
    if (!payment.deleted)
        throw ApiError(409, u"This payment is not deleted."_s);
    // Sales may have been deleted or other payments made since the deletion, so a restored payment
    // must fit the present debt like a new one. It is still marked deleted here, so balance() does
    // not count it yet.
    requireOwes(payment.customerName, payment.customerId, CreditMath::units(payment.amount));
    Sql(m_db, u"UPDATE payment SET is_deleted = ?, delete_reason = NULL WHERE id = ?"_s)
        .bind(false)
        .bind(payment.id)
        .exec();
    reallocate(payment.customerId);
}

// Reads sales and payments as two lists sorted by date and merges them into one, working out the
// balance after each entry on the way.
CreditLedger::Ledger CreditLedger::ledger(qint64 customerId)
{
    std::vector<Entry> sales;
    Sql saleRows(m_db, u"SELECT sl.id, sl.date, sl.total_price, sl.paid, sl.balance, sl.is_deleted, sl.note, "
                       "sl.admin_name, sl.store_id, s.name, sl.item_name, sl.quantity, sl.unit_price FROM sale sl "
                       "JOIN store s ON s.id = sl.store_id WHERE sl.customer_id = ? AND sl.paid IS NOT NULL "
                       "ORDER BY sl.date, sl.id"_s);
    saleRows.bind(customerId).exec();
    while (saleRows.next()) {
        Entry entry;
        entry.kind = Entry::Kind::sale;
        entry.id = saleRows.id(0);
        entry.date = saleRows.time(1);
        entry.totalPrice = saleRows.real(2);
        entry.paid = saleRows.real(3);
        // A sale enters with its credit, not its total: 100 with 30 paid adds 70 to the debt, held
        // as 700000 units.
        entry.amount = CreditMath::credit(entry.totalPrice, entry.paid);
        entry.balance = saleRows.real(4);
        entry.deleted = saleRows.flag(5);
        entry.note = saleRows.optionalText(6);
        entry.adminName = saleRows.text(7);
        entry.storeId = saleRows.id(8);
        entry.storeName = saleRows.text(9);
        entry.itemName = saleRows.text(10);
        entry.quantity = saleRows.real(11);
        entry.unitPrice = saleRows.real(12);
        sales.push_back(std::move(entry));
    }
    std::vector<Entry> payments;
    // The left join keeps payments without a store; an inner join would drop them and leave the
    // balance too high.
    Sql paymentRows(m_db, u"SELECT p.id, p.date, p.amount, p.is_deleted, p.note, p.admin_name, p.store_id, s.name, "
                          "p.delete_reason FROM payment p LEFT JOIN store s ON s.id = p.store_id "
                          "WHERE p.customer_id = ? ORDER BY p.date, p.id"_s);
    paymentRows.bind(customerId).exec();
    while (paymentRows.next()) {
        Entry entry;
        entry.kind = Entry::Kind::payment;
        entry.id = paymentRows.id(0);
        entry.date = paymentRows.time(1);
        entry.amount = CreditMath::units(paymentRows.real(2));
        entry.deleted = paymentRows.flag(3);
        entry.note = paymentRows.optionalText(4);
        entry.adminName = paymentRows.text(5);
        entry.storeId = paymentRows.optionalId(6);
        entry.storeName = paymentRows.optionalText(7);
        entry.deleteReason = paymentRows.optionalText(8);
        payments.push_back(std::move(entry));
    }

    Ledger out;
    out.entries.reserve(sales.size() + payments.size());
    size_t s = 0;
    size_t p = 0;
    while (s < sales.size() || p < payments.size()) {
        // At equal times the sale goes first, so a debt appears before the payment made with it.
        // The order of the tests also keeps both indexes in range once either list is used up.
        const bool saleNext = p == payments.size() || (s < sales.size() && sales[s].date <= payments[p].date);
        Entry entry = std::move(saleNext ? sales[s++] : payments[p++]);
        // Deleted entries are listed but leave the balance as it was: a sale with 100 credit, a
        // deleted payment of 40 and a payment of 60 show 100, 100 and 40.
        if (!entry.deleted)
            out.balance += entry.kind == Entry::Kind::sale ? entry.amount : -entry.amount;
        entry.balanceAfter = out.balance;
        out.entries.push_back(std::move(entry));
    }
    // The running balance needs the oldest entry first, while the result lists the newest first.
    std::reverse(out.entries.begin(), out.entries.end());
    return out;
}

std::vector<CreditLedger::Owing> CreditLedger::owing(qint64 orgId)
{
    // A sale keeps a balance only while its customer's payments do not cover
    // it, so the sales with one are exactly the debts, and their sum the balance.
    Sql owed(m_db, u"SELECT sl.customer_id, sl.balance, sl.date FROM sale sl JOIN customer c ON c.id = sl.customer_id "
                   "WHERE sl.org_id = ? AND sl.balance > 0 AND c.is_active"_s);
    owed.bind(orgId).exec();
    QHash<qint64, Owing> byCustomer;
    while (owed.next()) {
        Owing &debt = byCustomer[owed.id(0)];
        const QDateTime date = owed.time(2);
        // A customer id of 0 marks an entry the hash has just created, whose date is not set yet;
        // the id must therefore be filled in only after this test.
        if (debt.customerId == 0 || date < debt.oldestUnpaid)
            debt.oldestUnpaid = date;
        debt.customerId = owed.id(0);
        debt.balance += CreditMath::units(owed.real(1));
    }
    Sql paid(m_db, u"SELECT customer_id, MAX(date) FROM payment WHERE org_id = ? AND NOT is_deleted "
                   "GROUP BY customer_id"_s);
    paid.bind(orgId).exec();
    while (paid.next()) {
        // Looked up with find() because indexing would add customers who owe nothing to the list.
        const auto it = byCustomer.find(paid.id(0));
        if (it != byCustomer.end())
            it->lastPayment = paid.time(1);
    }
    std::vector<Owing> list(byCustomer.cbegin(), byCustomer.cend());
    // The hash has no fixed order, so equal dates are settled by customer id to keep the list the
    // same from call to call.
    std::sort(list.begin(), list.end(), [](const Owing &a, const Owing &b) {
        return a.oldestUnpaid != b.oldestUnpaid ? a.oldestUnpaid < b.oldestUnpaid : a.customerId < b.customerId;
    });
    return list;
}
