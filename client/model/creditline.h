// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/customer.h"
#include "client/model/number.h"

#include <QDateTime>
#include <QJsonObject>

#include <optional>

/// One customer who owes the organisation money: the customer, what they owe, when the oldest
/// sale they have not paid off was made and when they last paid.
struct CreditLine
{
    Box<Customer> customer;
    std::optional<Number> balance;
    std::optional<QDateTime> oldestUnpaidDate;
    std::optional<QDateTime> lastPaymentDate;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static CreditLine fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};
