// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/sale.h"

#include "client/model/admin.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// The members in the order of the record's keys on the wire, one a line.
// clang-format off
const auto fields = JsonMapping::fieldsInOrder(WireKeys::sale,
    &Sale::id,
    &Sale::itemName,
    &Sale::adminName,
    &Sale::quantity,
    &Sale::unitPrice,
    &Sale::totalPrice,
    &Sale::unitProfit,
    &Sale::totalProfit,
    &Sale::date,
    &Sale::createdAt,
    &Sale::note,
    &Sale::isDeleted,
    &Sale::deleteReason,
    &Sale::storeId,
    &Sale::itemsId,
    &Sale::adminId,
    &Sale::orgId,
    &Sale::store,
    &Sale::item,
    &Sale::admin,
    &Sale::org);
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
