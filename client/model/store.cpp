// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/store.h"

#include "client/model/admin.h"
#include "client/model/expense.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/sale.h"

using namespace Qt::StringLiterals;
using JsonMapping::field;

namespace {
// One key a line, in wire order, as the table reads.
// clang-format off
const auto fields = std::make_tuple(
    field("id"_L1, &Store::id),
    field("name"_L1, &Store::name),
    field("address"_L1, &Store::address),
    field("type"_L1, &Store::type),
    field("created_at"_L1, &Store::createdAt),
    field("is_active"_L1, &Store::isActive),
    field("orgId"_L1, &Store::orgId),
    field("org"_L1, &Store::org),
    field("inventories"_L1, &Store::inventories),
    field("sales"_L1, &Store::sales),
    field("admins"_L1, &Store::admins),
    field("expenses"_L1, &Store::expenses),
    field("source_inventory_movement"_L1, &Store::sourceInventoryMovement),
    field("destination_inventory_movement"_L1, &Store::destinationInventoryMovement));
// clang-format on
} // namespace

Store Store::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Store::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Store::Store() = default;
Store::Store(const Store &) = default;
Store::Store(Store &&) noexcept = default;
Store &Store::operator=(const Store &) = default;
Store &Store::operator=(Store &&) noexcept = default;
Store::~Store() = default;
