// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/inventory.h"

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
    field("id"_L1, &Inventory::id),
    field("quantity"_L1, &Inventory::quantity),
    field("price"_L1, &Inventory::price),
    field("updated_at"_L1, &Inventory::updatedAt),
    field("created_at"_L1, &Inventory::createdAt),
    field("storeId"_L1, &Inventory::storeId),
    field("itemId"_L1, &Inventory::itemId),
    field("orgId"_L1, &Inventory::orgId),
    field("store"_L1, &Inventory::store),
    field("item"_L1, &Inventory::item),
    field("org"_L1, &Inventory::org));
// clang-format on
} // namespace

Inventory Inventory::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Inventory::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Inventory::Inventory() = default;
Inventory::Inventory(const Inventory &) = default;
Inventory::Inventory(Inventory &&) noexcept = default;
Inventory &Inventory::operator=(const Inventory &) = default;
Inventory &Inventory::operator=(Inventory &&) noexcept = default;
Inventory::~Inventory() = default;
