// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/customer.h"
#include "client/model/number.h"
#include "client/model/store.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

/// Money a customer paid against what they owe. Every field may be absent.
struct Payment
{
    std::optional<qint64> id;
    std::optional<qint64> customerId;
    std::optional<Number> amount;
    std::optional<QString> note;
    std::optional<QDateTime> date;
    std::optional<QDateTime> createdAt;
    std::optional<qint64> storeId;
    std::optional<qint64> adminId;
    std::optional<QString> adminName;
    std::optional<qint64> orgId;
    std::optional<bool> isDeleted;
    std::optional<QString> deleteReason;
    Box<Customer> customer;
    Box<Store> store;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Payment fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};
