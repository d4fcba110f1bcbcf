// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/inventory.h"

#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// A reference to the shared table, so reading and writing walk the same keys in the same order.
const auto &fields = RecordFields<Inventory>::fields;
} // namespace

Inventory Inventory::fromJson(const QJsonObject &object)
{
    // A store, item or org value that is not an object leaves its box empty; a wrongly typed id or
    // price throws.
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Inventory::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

// Needs the full definitions of Store, Item and Org, so their includes must stay.
Inventory::Inventory() = default;
Inventory::Inventory(const Inventory &) = default;
Inventory::Inventory(Inventory &&) noexcept = default;
Inventory &Inventory::operator=(const Inventory &) = default;
Inventory &Inventory::operator=(Inventory &&) noexcept = default;
Inventory::~Inventory() = default;
