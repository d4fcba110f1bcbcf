// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Admin;
struct Customer;
struct Expense;
struct Inventory;
struct InventoryMovement;
struct Item;
struct Sale;
struct Store;

/// The organisation (company) that owns every other record. Every field may be absent; each is named after its
/// JSON key in lower camel case.
struct Org
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QDateTime> createdAt;
    std::optional<QList<Admin>> admins;
    std::optional<QList<Item>> items;
    std::optional<QList<Sale>> sales;
    std::optional<QList<Expense>> expenses;
    std::optional<QList<Store>> stores;
    std::optional<QList<Customer>> customer;
    std::optional<QList<InventoryMovement>> inventoryMovement;
    std::optional<QList<Inventory>> inventory;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Org fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Org();
    Org(const Org &);
    Org(Org &&) noexcept;
    Org &operator=(const Org &);
    Org &operator=(Org &&) noexcept;
    ~Org();
};
