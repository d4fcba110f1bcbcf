// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "common/domainenums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Customer;
struct Expense;
struct InventoryMovement;
struct Org;
struct Sale;
struct Store;

/// A staff account; every user of the client is one. The server's "password" key is neither read nor written, so
/// no password reaches the cache through a record. Every field may be absent; each is named after its JSON key in
/// lower camel case.
struct Admin
{
    std::optional<qint64> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> phonenumber;
    std::optional<QString> email;
    std::optional<AdminRole> role;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<bool> isActive;
    std::optional<qint64> orgId;
    std::optional<qint64> registererId;
    Box<Org> org;
    std::optional<QList<Sale>> sales;
    Box<Admin> registerer;
    std::optional<QList<Admin>> registered;
    std::optional<QList<Store>> stores;
    std::optional<QList<Customer>> customer;
    std::optional<QList<InventoryMovement>> inventoryMovement;
    std::optional<QList<Expense>> expense;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Admin fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Admin();
    Admin(const Admin &);
    Admin(Admin &&) noexcept;
    Admin &operator=(const Admin &);
    Admin &operator=(Admin &&) noexcept;
    ~Admin();
};
