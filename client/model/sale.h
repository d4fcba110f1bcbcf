// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/number.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Admin;
struct Customer;
struct Item;
struct Org;
struct Store;

/// One recorded sale of one item. The item id travels as "itemsId" (plural). Every field may be absent; each is
/// named after its JSON key in lower camel case.
struct Sale
{
    std::optional<qint64> id;
    std::optional<QString> itemName;
    std::optional<QString> adminName;
    std::optional<Number> quantity;
    std::optional<Number> unitPrice;
    std::optional<Number> totalPrice;
    std::optional<Number> unitProfit;
    std::optional<Number> totalProfit;
    std::optional<QDateTime> date;
    std::optional<QDateTime> createdAt;
    std::optional<QString> note;
    std::optional<bool> isDeleted;
    std::optional<QString> deleteReason;
    std::optional<qint64> storeId;
    std::optional<qint64> itemsId;
    std::optional<qint64> adminId;
    std::optional<qint64> orgId;
    std::optional<qint64> customerId; // the "customer_id" key
    std::optional<Number> paid;
    std::optional<Number> balance;
    Box<Store> store;
    Box<Item> item;
    Box<Admin> admin;
    Box<Customer> customer; // its id, name and phone number only
    Box<Org> org;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Sale fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Sale();
    Sale(const Sale &);
    Sale(Sale &&) noexcept;
    Sale &operator=(const Sale &);
    Sale &operator=(Sale &&) noexcept;
    ~Sale();
};
