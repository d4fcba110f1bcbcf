// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/customer.h"
#include "client/model/ledgerentry.h"
#include "client/model/number.h"

#include <QJsonObject>
#include <QList>

#include <optional>

/// A customer's account: who, what they owe now, and their sales on credit and payments,
/// newest first.
struct Ledger
{
    Box<Customer> customer;
    std::optional<Number> balance;
    std::optional<QList<LedgerEntry>> entries;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Ledger fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};
