// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/expense.h"

#include "client/model/admin.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;
using JsonMapping::field;

namespace {
// One key a line, in wire order, as the table reads.
// clang-format off
const auto fields = std::make_tuple(
    field("id"_L1, &Expense::id),
    field("reason"_L1, &Expense::reason),
    field("amount"_L1, &Expense::amount),
    field("period"_L1, &Expense::period),
    field("start_date"_L1, &Expense::startDate),
    field("end_date"_L1, &Expense::endDate),
    field("created_at"_L1, &Expense::createdAt),
    field("store_id"_L1, &Expense::storeId),
    field("admin_id"_L1, &Expense::adminId),
    field("orgId"_L1, &Expense::orgId),
    field("store"_L1, &Expense::store),
    field("admin"_L1, &Expense::admin),
    field("org"_L1, &Expense::org));
// clang-format on
} // namespace

Expense Expense::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Expense::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Expense::Expense() = default;
Expense::Expense(const Expense &) = default;
Expense::Expense(Expense &&) noexcept = default;
Expense &Expense::operator=(const Expense &) = default;
Expense &Expense::operator=(Expense &&) noexcept = default;
Expense::~Expense() = default;
