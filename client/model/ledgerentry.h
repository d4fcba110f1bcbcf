// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/number.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

/// One line of a customer's ledger: a sale on credit ("sale") or a payment ("payment"), with
/// the balance the customer owed after it. `amount` is the credit a sale gave (its total less
/// what was paid at the time) or the amount paid. The item and price keys belong to a sale.
struct LedgerEntry
{
    std::optional<QString> kind;
    std::optional<qint64> id;
    std::optional<QDateTime> date;
    std::optional<Number> amount;
    std::optional<Number> balanceAfter;
    std::optional<bool> isDeleted;
    std::optional<QString> note;
    std::optional<QString> adminName;
    std::optional<qint64> storeId;
    std::optional<QString> storeName;
    std::optional<QString> itemName;
    std::optional<Number> quantity;
    std::optional<Number> unitPrice;
    std::optional<Number> totalPrice;
    std::optional<Number> paid;
    std::optional<Number> balance;
    std::optional<QString> deleteReason;

    bool isPayment() const { return kind == QStringLiteral("payment"); }

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static LedgerEntry fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};
