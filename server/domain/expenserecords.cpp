// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/expenserecords.h"

#include "server/db/sql.h"
#include "server/domain/caller.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

// Stores an organisation's expenses and reads back those that touch a range of days. Two checks
// stand apart from the writes: requireManageable for an expense already stored, requireChargeable
// for the store to be charged. add, edit, stop and remove check nothing themselves, and the last
// three match on the id alone, so the caller must run the checks first. Dates are written as ISO
// text and read back through dateOf, which accepts a date value or text.
QDate ExpenseRecords::dateOf(const Sql &row, int column)
{
    if (row.isNull(column))
        return {};
    const QVariant value = row.value(column);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    // Ten characters hold the date part, so "2024-03-05T00:00:00" reads as 2024-03-05; text that
    // is no ISO date gives an invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

ExpenseRecords::Stored ExpenseRecords::requireManageable(const QSqlDatabase &db, const Caller &caller, qint64 id)
{
    // The LEFT JOIN keeps expenses of the whole organisation, which have no store and would
    // otherwise look like a missing expense.
    Sql query(db, u"SELECT e.id, e.reason, e.store_id, s.name, e.start_date, e.end_date, e.recurring FROM expense e "
                  "LEFT JOIN store s ON s.id = e.store_id WHERE e.id = ? AND e.org_id = ?"_s);
    query.bind(id).bind(caller.orgId).exec();
    if (!query.next())
        throw ApiError(404, u"Expense not found."_s);
    Stored e{query.id(0),      query.text(1),    query.optionalId(2), query.text(3),
             dateOf(query, 4), !query.isNull(5), query.flag(6)};
    if (!caller.isHead()) {
        // Must come before the worksIn test, which dereferences storeId.
        if (!e.storeId)
            throw ApiError(403, u"Only a head can manage expenses of the whole organisation."_s);
        if (!caller.worksIn(*e.storeId))
            throw ApiError(403, u"You do not work in '%1'."_s.arg(MessageText::name(e.storeName)));
    }
    return e;
}

// An empty answer means the charge to the whole organisation is allowed; a refusal is thrown,
// never returned.
std::optional<OrgRecords::Store> ExpenseRecords::requireChargeable(const QSqlDatabase &db, const Caller &caller,
                                                                   std::optional<qint64> storeId)
{
    if (!storeId) {
        if (!caller.isHead())
            throw ApiError(403, u"Only a head can manage expenses of the whole organisation."_s);
        return std::nullopt;
    }
    const OrgRecords::Store store = OrgRecords::requireStore(db, caller.orgId, *storeId);
    OrgRecords::requireActsOn(caller, store);
    return store;
}

qint64 ExpenseRecords::add(const QSqlDatabase &db, const Caller &caller, const NewExpense &expense, const QDateTime &at)
{
    Sql insert(db, u"INSERT INTO expense (org_id, store_id, admin_id, reason, amount, period, start_date, end_date, "
                   "recurring, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    // The recurring flag is derived from the end: without one the expense is recurring and
    // end_date is null, with one it is a one-time expense, even if it ends on its start day.
    insert.bind(caller.orgId)
        .bind(expense.storeId)
        .bind(caller.adminId)
        .bind(expense.reason)
        .bind(expense.amount)
        .bind(label(expense.period))
        .bind(expense.start.toString(Qt::ISODate))
        .bind(expense.end ? std::optional<QString>(expense.end->toString(Qt::ISODate)) : std::nullopt)
        .bind(!expense.end.has_value())
        .bind(at)
        .bind(at)
        .exec()
        .next();
    return insert.id(0);
}

void ExpenseRecords::edit(const QSqlDatabase &db, qint64 id, const Change &change, const QDateTime &at)
{
    // COALESCE keeps the stored value where null is bound, so an absent storeId cannot turn a
    // store's expense into one of the whole organisation. The reason has no such fallback and is
    // overwritten each time.
    Sql(db, u"UPDATE expense SET reason = ?, amount = COALESCE(?, amount), period = COALESCE(?, period), "
            "store_id = COALESCE(?, store_id), updated_at = ? WHERE id = ?"_s)
        .bind(change.reason)
        .bind(change.amount)
        .bind(change.period ? std::optional<QString>(label(*change.period)) : std::nullopt)
        .bind(change.storeId)
        .bind(at)
        .bind(id)
        .exec();
}

// The recurring flag stays as it was, so a stopped recurring expense has an end date and is still
// recurring.
void ExpenseRecords::stop(const QSqlDatabase &db, qint64 id, const QDate &end, const QDateTime &at)
{
    Sql(db, u"UPDATE expense SET end_date = ?, updated_at = ? WHERE id = ?"_s)
        .bind(end.toString(Qt::ISODate))
        .bind(at)
        .bind(id)
        .exec();
}

void ExpenseRecords::remove(const QSqlDatabase &db, qint64 id)
{
    Sql(db, u"DELETE FROM expense WHERE id = ?"_s).bind(id).exec();
}

QList<OverviewPeriods::ChargedExpense> ExpenseRecords::chargedBetween(const QSqlDatabase &db, qint64 orgId,
                                                                      const QDate &first, const QDate &last)
{
    QList<OverviewPeriods::ChargedExpense> expenses;
    // Two inclusive ranges overlap when each starts no later than the other ends, hence last is
    // bound before first. For 1 to 31 March, an expense ending on 1 March is read and one starting
    // on 1 April is not.
    Sql charged(db, u"SELECT store_id, amount, period, start_date, end_date, recurring FROM expense "
                    "WHERE org_id = ? AND start_date <= ? AND (end_date IS NULL OR end_date >= ?)"_s);
    charged.bind(orgId).bind(last.toString(Qt::ISODate)).bind(first.toString(Qt::ISODate)).exec();
    while (charged.next()) {
        OverviewPeriods::ChargedExpense e;
        e.storeKey = charged.isNull(0) ? 0 : charged.id(0);
        e.expense.amount = charged.real(1);
        // A period label that matches no enum value is counted as daily.
        e.expense.period = enumFromLabel<ExpensePeriod>(charged.text(2)).value_or(ExpensePeriod::daily);
        e.expense.start = dateOf(charged, 3);
        if (!charged.isNull(4))
            e.expense.end = dateOf(charged, 4);
        e.expense.recurring = charged.flag(5);
        expenses.append(e);
    }
    return expenses;
}
