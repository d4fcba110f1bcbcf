// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/expense.h"

#include "client/model/admin.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// The members in the order of the record's keys on the wire, one a line.
// clang-format off
const auto fields = JsonMapping::fieldsInOrder(WireKeys::expense,
    &Expense::id,
    &Expense::reason,
    &Expense::amount,
    &Expense::period,
    &Expense::startDate,
    &Expense::endDate,
    &Expense::createdAt,
    &Expense::storeId,
    &Expense::adminId,
    &Expense::orgId,
    &Expense::store,
    &Expense::admin,
    &Expense::org);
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
