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

namespace {
// The members in the order of the record's keys on the wire, one a line.
// clang-format off
const auto fields = JsonMapping::fieldsInOrder(WireKeys::store,
    &Store::id,
    &Store::name,
    &Store::address,
    &Store::type,
    &Store::createdAt,
    &Store::isActive,
    &Store::orgId,
    &Store::org,
    &Store::inventories,
    &Store::sales,
    &Store::admins,
    &Store::expenses,
    &Store::sourceInventoryMovement,
    &Store::destinationInventoryMovement);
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
