// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"
#include "server/domain/orgrecords.h"
#include "server/domain/overviewperiods.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class Sql;
struct Caller;

/// The expenses of an organisation, each charged to one of its stores or to
/// the whole organisation: a head manages them all, a manager those of the
/// stores they work in.
class ExpenseRecords
{
public:
    struct Stored
    {
        qint64 id = 0;
        QString reason;
        std::optional<qint64> storeId;
        QString storeName;
        QDate start;
        bool hasEnd = false;
        bool recurring = true;
    };
    /// The expense of the organisation (404), once the caller may manage it (403).
    static Stored requireManageable(const QSqlDatabase &db, const Caller &caller, qint64 id);
    /// The store an expense is charged to (nothing: the whole organisation),
    /// once the caller may charge it (403, or 404 for an unknown store).
    static std::optional<OrgRecords::Store> requireChargeable(const QSqlDatabase &db, const Caller &caller,
                                                              std::optional<qint64> storeId);

    struct NewExpense
    {
        std::optional<qint64> storeId;
        QString reason;
        double amount = 0;
        ExpensePeriod period = ExpensePeriod::daily;
        QDate start;
        std::optional<QDate> end; // with an end it is a one-time expense
    };
    /// Recorded by `caller`.
    static qint64 add(const QSqlDatabase &db, const Caller &caller, const NewExpense &expense, const QDateTime &at);

    /// What an edit sets; nothing keeps the stored value.
    struct Change
    {
        QString reason;
        std::optional<double> amount;
        std::optional<ExpensePeriod> period;
        std::optional<qint64> storeId;
    };
    static void edit(const QSqlDatabase &db, qint64 id, const Change &change, const QDateTime &at);
    static void stop(const QSqlDatabase &db, qint64 id, const QDate &end, const QDateTime &at);
    static void remove(const QSqlDatabase &db, qint64 id);

    /// The expenses of the organisation running on some day of [first, last], by store key (0: the organisation).
    static QList<OverviewPeriods::ChargedExpense> chargedBetween(const QSqlDatabase &db, qint64 orgId,
                                                                 const QDate &first, const QDate &last);

    /// A date column as both dialects return it (a date, or text); null for SQL NULL.
    static QDate dateOf(const Sql &row, int column);
};
