// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/expense.h"
#include "client/storage/observablevalue.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;
class CacheStore;
class Clock;

/// The expenses of one store (or of the whole organisation, key "0") on one date.
struct ExpenseGroup
{
    QString storeKey;
    QList<Expense> expenses;
};
/// What one date of one period holds, in the order of the server's object.
using ExpenseGroups = QList<ExpenseGroup>;

/// The organisation's expenses, asked for one day, month or year at a time: each answer
/// is cached under its period and date key, so a date seen once opens at once next time,
/// also offline. Also adds, edits, stops and deletes expenses, and keeps the revision that
/// tells the period views to start afresh after an expense was added. UI thread only.
class ExpenseService : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString revision READ revisionText NOTIFY revisionChanged)

public:
    ExpenseService(ApiClient &api, CacheStore &cache, const Clock &clock, QObject *parent = nullptr);

    /// How far one period steps a date, and how long a single expense of it runs; none counts as a day.
    static qint64 periodSeconds(std::optional<ExpensePeriod> period);
    /// The date's key for the period: "YYYY-MM-DD", "YYYY-MM" or "YYYY".
    static QString dateKey(ExpensePeriod period, const QDateTime &date);
    /// The cache key of the period's list for the date.
    static QString cacheKey(ExpensePeriod period, const QDateTime &date);
    /// A list answer read into groups; throws ModelError when its shape is not that of a list answer.
    static ExpenseGroups readGroups(const QJsonValue &data);

    const Clock &clock() const { return m_clock; }
    ObservableValue<QString> &revision() { return m_revision; }
    QString revisionText() const { return m_revision.value(); }

    /// The cached answer for the date, or nothing when none (or none readable) is cached.
    QCoro::Task<std::optional<ExpenseGroups>> cachedExpenses(ExpensePeriod period, QDateTime date);
    /// The server's answer for the date, cached when it could be read; nothing otherwise.
    QCoro::Task<std::optional<ExpenseGroups>> fetchExpenses(ExpensePeriod period, QDateTime date, bool silent);
    /// A single expense has an end date; a recurring one has none.
    QCoro::Task<bool> addExpense(QString reason, double amount, std::optional<ExpensePeriod> period, QDateTime start,
                                 std::optional<QDateTime> end, std::optional<qint64> storeId);
    QCoro::Task<bool> editExpense(qint64 expenseId, QString reason, double amount, std::optional<ExpensePeriod> period,
                                  std::optional<qint64> storeId);
    QCoro::Task<bool> stopExpense(qint64 expenseId);
    QCoro::Task<bool> deleteExpense(qint64 expenseId);

    /// Tells every period view to start afresh (after the add sheet closed).
    Q_INVOKABLE void bumpRevision();

Q_SIGNALS:
    void revisionChanged();

private:
    ApiClient &m_api;
    CacheStore &m_cache;
    const Clock &m_clock;
    ObservableValue<QString> m_revision;
    Subscription m_mirror;
};
