// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/number.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Item;
struct Org;
struct Store;

/// The stock of one item in one store, with its unit purchase price. Every field may be absent; each is named
/// after its JSON key in lower camel case.
struct Inventory
{
    std::optional<qint64> id;
    std::optional<Number> quantity;
    std::optional<Number> price;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> createdAt;
    std::optional<qint64> storeId;
    std::optional<qint64> itemId;
    std::optional<qint64> orgId;
    Box<Store> store;
    Box<Item> item;
    Box<Org> org;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Inventory fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Inventory();
    Inventory(const Inventory &);
    Inventory(Inventory &&) noexcept;
    Inventory &operator=(const Inventory &);
    Inventory &operator=(Inventory &&) noexcept;
    ~Inventory();
};
