// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/item.h"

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
    field("id"_L1, &Item::id),
    field("name"_L1, &Item::name),
    field("description"_L1, &Item::description),
    field("minRestock"_L1, &Item::minRestock),
    field("createdAt"_L1, &Item::createdAt),
    field("updatedAt"_L1, &Item::updatedAt),
    field("is_active"_L1, &Item::isActive),
    field("orgId"_L1, &Item::orgId),
    field("org"_L1, &Item::org),
    field("sales"_L1, &Item::sales),
    field("inventories"_L1, &Item::inventories),
    field("inventory_movement"_L1, &Item::inventoryMovement));
// clang-format on
} // namespace

Item Item::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Item::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Item::Item() = default;
Item::Item(const Item &) = default;
Item::Item(Item &&) noexcept = default;
Item &Item::operator=(const Item &) = default;
Item &Item::operator=(Item &&) noexcept = default;
Item::~Item() = default;
