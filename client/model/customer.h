// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Admin;
struct Org;

/// One customer of the organisation. Every field may be absent; each is named after its JSON key in lower camel
/// case.
struct Customer
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> phonenumber;
    std::optional<QString> address;
    std::optional<QString> note;
    std::optional<QDateTime> createdAt;
    std::optional<bool> isActive;
    std::optional<qint64> orgId;
    std::optional<qint64> registeredById;
    Box<Org> org;
    Box<Admin> registeredBy;

    /// Reads the keys in table order; throws ModelError for the first that breaks its rule.
    static Customer fromJson(const QJsonObject &object);
    /// Every key, absent fields as null.
    QJsonObject toJson() const;

    // Defined where every nested record is complete.
    Customer();
    Customer(const Customer &);
    Customer(Customer &&) noexcept;
    Customer &operator=(const Customer &);
    Customer &operator=(Customer &&) noexcept;
    ~Customer();
};
