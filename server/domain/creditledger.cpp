// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/creditledger.h"

#include "server/db/sql.h"
#include "server/domain/creditmath.h"
#include "server/domain/refusal.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

CreditLedger::CreditLedger(const QSqlDatabase &db, Database::Dialect dialect) : m_db(db), m_dialect(dialect)
{
}

CreditLedger::Customer CreditLedger::requireCustomer(qint64 orgId, qint64 customerId)
{
    const QHash<qint64, Customer> found = findCustomers(orgId, {customerId});
    return requireCustomer(found, customerId);
}

QHash<qint64, CreditLedger::Customer> CreditLedger::findCustomers(qint64 orgId, const QList<qint64> &ids)
{
    QList<qint64> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Concurrent changes lock their customers in one order, so they queue instead of deadlocking.
    const QString statement =
        u"SELECT id, name, phonenumber FROM customer WHERE org_id = ? AND is_active AND id IN ("_s +
        Sql::places(Sql::listPlaces) + u") ORDER BY id"_s +
        (m_dialect == Database::Dialect::postgres ? u" FOR UPDATE"_s : QString());
    QHash<qint64, Customer> customers;
    for (qsizetype from = 0; from < sorted.size(); from += Sql::listPlaces) {
        Sql query(m_db, statement);
        query.bind(orgId);
        for (qsizetype n = 0; n < Sql::listPlaces; ++n)
            query.bind(sorted.at(std::min(from + n, sorted.size() - 1)));
        query.exec();
        while (query.next())
            customers.insert(query.id(0), {query.id(0), query.text(1), query.text(2)});
    }
    return customers;
}

const CreditLedger::Customer &CreditLedger::requireCustomer(const QHash<qint64, Customer> &customers, qint64 customerId)
{
    const auto it = customers.constFind(customerId);
    if (it == customers.cend())
        throw ApiError(404, u"Customer not found."_s);
    return *it;
}

qint64 CreditLedger::requireTerms(double totalPrice, std::optional<double> paid, bool hasCustomer)
{
    if (!paid)
        return 0;
    if (CreditMath::units(*paid) > CreditMath::units(totalPrice))
        throw ApiError(422, u"Paid must not be more than the sale's total."_s);
    const qint64 credit = CreditMath::credit(totalPrice, paid);
    if (credit > 0 && !hasCustomer)
        throw ApiError(422, u"A sale on credit needs a customer."_s);
    return credit;
}

std::optional<double> CreditLedger::storedPaid(double totalPrice, std::optional<double> paid)
{
    if (CreditMath::credit(totalPrice, paid) == 0)
        return std::nullopt;
    return paid;
}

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
        const qint64 balance = row.live ? balances[next++] : 0;
        if (balance == row.kept)
            continue;
        Sql(m_db, u"UPDATE sale SET balance = ? WHERE id = ?"_s).bind(CreditMath::amount(balance)).bind(row.id).exec();
    }
}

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
