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
struct Item;
struct Org;
struct Store;

/// One change of stock: an addition, a transfer between stores or a correction. Every field may be absent; each
/// is named after its JSON key in lower camel case.
struct InventoryMovement
{
    std::optional<qint64> id;
    std::optional<Number> quantity;
    std::optional<Number> price;
    std::optional<MovementType> movementType;
    std::optional<QString> note;
    std::optional<QDateTime> createdAt;
    std::optional<qint64> itemId;
    std::optional<qint64> sourceStoreId;
    std::optional<qint64> destinationStoreId;
    std::optional<qint64> adminId;
    std::optional<qint64> orgId;
    Box<Item> item;
    Box<Store> sourceStore;
    Box<Store> destinationStore;
    Box<Admin> admin;
    Box<Org> org;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static InventoryMovement fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    InventoryMovement();
    InventoryMovement(const InventoryMovement &);
    InventoryMovement(InventoryMovement &&) noexcept;
    InventoryMovement &operator=(const InventoryMovement &);
    InventoryMovement &operator=(InventoryMovement &&) noexcept;
    ~InventoryMovement();
};
