// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/inventorymovement.h"

#include "client/model/admin.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;
using JsonMapping::field;

namespace {
// One key a line, in wire order, as the table reads.
// clang-format off
const auto fields = std::make_tuple(
    field("id"_L1, &InventoryMovement::id),
    field("quantity"_L1, &InventoryMovement::quantity),
    field("price"_L1, &InventoryMovement::price),
    field("movement_type"_L1, &InventoryMovement::movementType),
    field("note"_L1, &InventoryMovement::note),
    field("created_at"_L1, &InventoryMovement::createdAt),
    field("item_id"_L1, &InventoryMovement::itemId),
    field("source_store_id"_L1, &InventoryMovement::sourceStoreId),
    field("destination_store_id"_L1, &InventoryMovement::destinationStoreId),
    field("admin_id"_L1, &InventoryMovement::adminId),
    field("orgId"_L1, &InventoryMovement::orgId),
    field("item"_L1, &InventoryMovement::item),
    field("source_store"_L1, &InventoryMovement::sourceStore),
    field("destination_store"_L1, &InventoryMovement::destinationStore),
    field("admin"_L1, &InventoryMovement::admin),
    field("org"_L1, &InventoryMovement::org));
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
