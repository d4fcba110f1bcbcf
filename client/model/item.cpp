// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/item.h"

#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/sale.h"

using namespace Qt::StringLiterals;

namespace {
// The members in the order of the record's keys on the wire, one a line.
// clang-format off
const auto fields = JsonMapping::fieldsInOrder(WireKeys::item,
    &Item::id,
    &Item::name,
    &Item::description,
    &Item::minRestock,
    &Item::createdAt,
    &Item::updatedAt,
    &Item::isActive,
    &Item::orgId,
    &Item::org,
    &Item::sales,
    &Item::inventories,
    &Item::inventoryMovement);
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
