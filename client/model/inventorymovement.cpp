// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/inventorymovement.h"

#include "client/model/admin.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// The members in the order of the record's keys on the wire, one a line.
// clang-format off
const auto fields = JsonMapping::fieldsInOrder(WireKeys::inventoryMovement,
    &InventoryMovement::id,
    &InventoryMovement::quantity,
    &InventoryMovement::price,
    &InventoryMovement::movementType,
    &InventoryMovement::note,
    &InventoryMovement::createdAt,
    &InventoryMovement::itemId,
    &InventoryMovement::sourceStoreId,
    &InventoryMovement::destinationStoreId,
    &InventoryMovement::adminId,
    &InventoryMovement::orgId,
    &InventoryMovement::item,
    &InventoryMovement::sourceStore,
    &InventoryMovement::destinationStore,
    &InventoryMovement::admin,
    &InventoryMovement::org);
// clang-format on
} // namespace

InventoryMovement InventoryMovement::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject InventoryMovement::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

InventoryMovement::InventoryMovement() = default;
InventoryMovement::InventoryMovement(const InventoryMovement &) = default;
InventoryMovement::InventoryMovement(InventoryMovement &&) noexcept = default;
InventoryMovement &InventoryMovement::operator=(const InventoryMovement &) = default;
InventoryMovement &InventoryMovement::operator=(InventoryMovement &&) noexcept = default;
InventoryMovement::~InventoryMovement() = default;
