// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/number.h"
#include "common/domainenums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Admin;
struct Org;
struct Store;

/// One expense, paid once or recurring daily, monthly or yearly. Every field may be absent; each is named after
/// its JSON key in lower camel case.
struct Expense
{
    std::optional<qint64> id;
    std::optional<QString> reason;
    std::optional<Number> amount;
    std::optional<ExpensePeriod> period;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QDateTime> createdAt;
    std::optional<qint64> storeId;
    std::optional<qint64> adminId;
    std::optional<qint64> orgId;
    Box<Store> store;
    Box<Admin> admin;
    Box<Org> org;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Expense fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Expense();
    Expense(const Expense &);
    Expense(Expense &&) noexcept;
    Expense &operator=(const Expense &);
    Expense &operator=(Expense &&) noexcept;
    ~Expense();
};
