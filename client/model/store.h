// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "common/domainenums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Admin;
struct Expense;
struct Inventory;
struct InventoryMovement;
struct Org;
struct Sale;

/// One shop or storage of the organisation. Every field may be absent; each is named after its JSON key in lower
/// camel case.
struct Store
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<StoreType> type;
    std::optional<QDateTime> createdAt;
    std::optional<bool> isActive;
    std::optional<qint64> orgId;
    Box<Org> org;
    std::optional<QList<Inventory>> inventories;
    std::optional<QList<Sale>> sales;
    std::optional<QList<Admin>> admins;
    std::optional<QList<Expense>> expenses;
    std::optional<QList<InventoryMovement>> sourceInventoryMovement;
    std::optional<QList<InventoryMovement>> destinationInventoryMovement;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Store fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Store();
    Store(const Store &);
    Store(Store &&) noexcept;
    Store &operator=(const Store &);
    Store &operator=(Store &&) noexcept;
    ~Store();
};
