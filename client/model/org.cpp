// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/org.h"

#include "client/model/admin.h"
#include "client/model/customer.h"
#include "client/model/expense.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/sale.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;
using JsonMapping::field;

namespace {
// One key a line, in wire order, as the table reads.
// clang-format off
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
// clang-format on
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
