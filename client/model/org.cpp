// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/org.h"

#include "model/admin.h"
#include "model/customer.h"
#include "model/expense.h"
#include "model/inventory.h"
#include "model/inventorymovement.h"
#include "model/item.h"
#include "model/sale.h"
#include "model/store.h"
#include "model/jsonmapping.h"

using namespace Qt::StringLiterals;
using JsonMapping::field;

namespace {
const auto fields = std::make_tuple(
    field("id"_L1, &Org::id),
    field("name"_L1, &Org::name),
    field("created_at"_L1, &Org::createdAt),
    field("admins"_L1, &Org::admins),
    field("items"_L1, &Org::items),
    field("sales"_L1, &Org::sales),
    field("expenses"_L1, &Org::expenses),
    field("stores"_L1, &Org::stores),
    field("customer"_L1, &Org::customer),
    field("inventory_movement"_L1, &Org::inventoryMovement),
    field("inventory"_L1, &Org::inventory));
} // namespace

Org Org::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Org::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Org::Org() = default;
Org::Org(const Org &) = default;
Org::Org(Org &&) noexcept = default;
Org &Org::operator=(const Org &) = default;
Org &Org::operator=(Org &&) noexcept = default;
Org::~Org() = default;
