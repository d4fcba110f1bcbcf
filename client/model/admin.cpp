// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/admin.h"

#include "client/model/customer.h"
#include "client/model/expense.h"
#include "client/model/inventorymovement.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/sale.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;
using JsonMapping::field;

namespace {
// One key a line, in wire order, as the table reads.
// clang-format off
const auto fields = std::make_tuple(
    field("id"_L1, &Admin::id),
    field("first_name"_L1, &Admin::firstName),
    field("last_name"_L1, &Admin::lastName),
    field("phonenumber"_L1, &Admin::phonenumber),
    field("email"_L1, &Admin::email),
    field("role"_L1, &Admin::role),
    field("created_at"_L1, &Admin::createdAt),
    field("updated_at"_L1, &Admin::updatedAt),
    field("is_active"_L1, &Admin::isActive),
    field("orgId"_L1, &Admin::orgId),
    field("registererId"_L1, &Admin::registererId),
    field("org"_L1, &Admin::org),
    field("sales"_L1, &Admin::sales),
    field("registerer"_L1, &Admin::registerer),
    field("registered"_L1, &Admin::registered),
    field("stores"_L1, &Admin::stores),
    field("customer"_L1, &Admin::customer),
    field("inventory_movement"_L1, &Admin::inventoryMovement),
    field("expense"_L1, &Admin::expense));
// clang-format on
} // namespace

Admin Admin::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Admin::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Admin::Admin() = default;
Admin::Admin(const Admin &) = default;
Admin::Admin(Admin &&) noexcept = default;
Admin &Admin::operator=(const Admin &) = default;
Admin &Admin::operator=(Admin &&) noexcept = default;
Admin::~Admin() = default;
