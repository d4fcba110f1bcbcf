// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/inventorymovement.h"

#include "client/model/admin.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// Bound by reference to the one table that both conversions walk, so a key cannot be read and then
// missed in writing.
const auto &fields = RecordFields<InventoryMovement>::fields;
} // namespace

InventoryMovement InventoryMovement::fromJson(const QJsonObject &object)
{
    // A null movement type stays absent, but a label that matches no MovementType throws
    // ModelError. The nested stores, item, admin and org are skipped when their value is not an
    // object.
    return JsonMapping::readRecord(object, fields);
}

QJsonObject InventoryMovement::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

// Kept out of the header, which only forward-declares the records in the boxes.
InventoryMovement::InventoryMovement() = default;
InventoryMovement::InventoryMovement(const InventoryMovement &) = default;
InventoryMovement::InventoryMovement(InventoryMovement &&) noexcept = default;
InventoryMovement &InventoryMovement::operator=(const InventoryMovement &) = default;
InventoryMovement &InventoryMovement::operator=(InventoryMovement &&) noexcept = default;
InventoryMovement::~InventoryMovement() = default;
