// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/number.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Inventory;
struct InventoryMovement;
struct Org;
struct Sale;

/// A catalogue item. Its date keys are camel case ("createdAt"), unlike every other record. Every field may be
/// absent; each is named after its JSON key in lower camel case.
struct Item
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<Number> minRestock;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<bool> isActive;
    std::optional<qint64> orgId;
    std::optional<QList<QString>> barcodes;
    Box<Org> org;
    std::optional<QList<Sale>> sales;
    std::optional<QList<Inventory>> inventories;
    std::optional<QList<InventoryMovement>> inventoryMovement;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Item fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Item();
    Item(const Item &);
    Item(Item &&) noexcept;
    Item &operator=(const Item &);
    Item &operator=(Item &&) noexcept;
    ~Item();
};
