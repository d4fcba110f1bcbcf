// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/customer.h"

#include "client/model/admin.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"

using namespace Qt::StringLiterals;
using JsonMapping::field;

namespace {
// One key a line, in wire order, as the table reads.
// clang-format off
const auto fields = std::make_tuple(
    field("id"_L1, &Customer::id),
    field("name"_L1, &Customer::name),
    field("phonenumber"_L1, &Customer::phonenumber),
    field("address"_L1, &Customer::address),
    field("note"_L1, &Customer::note),
    field("created_at"_L1, &Customer::createdAt),
    field("is_active"_L1, &Customer::isActive),
    field("orgId"_L1, &Customer::orgId),
    field("registeredById"_L1, &Customer::registeredById),
    field("org"_L1, &Customer::org),
    field("registeredBy"_L1, &Customer::registeredBy));
// clang-format on
} // namespace

Customer Customer::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Customer::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

Customer::Customer() = default;
Customer::Customer(const Customer &) = default;
Customer::Customer(Customer &&) noexcept = default;
Customer &Customer::operator=(const Customer &) = default;
Customer &Customer::operator=(Customer &&) noexcept = default;
Customer::~Customer() = default;
