// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/sale.h"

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
    field("id"_L1, &Sale::id),
    field("item_name"_L1, &Sale::itemName),
    field("admin_name"_L1, &Sale::adminName),
    field("quantity"_L1, &Sale::quantity),
    field("unit_price"_L1, &Sale::unitPrice),
    field("total_price"_L1, &Sale::totalPrice),
    field("unit_profit"_L1, &Sale::unitProfit),
    field("total_profit"_L1, &Sale::totalProfit),
    field("date"_L1, &Sale::date),
    field("created_at"_L1, &Sale::createdAt),
    field("note"_L1, &Sale::note),
    field("isDeleted"_L1, &Sale::isDeleted),
    field("deleteReason"_L1, &Sale::deleteReason),
    field("storeId"_L1, &Sale::storeId),
    field("itemsId"_L1, &Sale::itemsId),
    field("adminId"_L1, &Sale::adminId),
    field("orgId"_L1, &Sale::orgId),
    field("store"_L1, &Sale::store),
    field("item"_L1, &Sale::item),
    field("admin"_L1, &Sale::admin),
    field("org"_L1, &Sale::org));
// clang-format on
} // namespace

Sale Sale::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Sale::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Sale::Sale() = default;
Sale::Sale(const Sale &) = default;
Sale::Sale(Sale &&) noexcept = default;
Sale &Sale::operator=(const Sale &) = default;
Sale &Sale::operator=(Sale &&) noexcept = default;
Sale::~Sale() = default;
