// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/customer.h"

#include "client/model/admin.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"

using namespace Qt::StringLiterals;

namespace {
// The members in the order of the record's keys on the wire, one a line.
// clang-format off
const auto fields = JsonMapping::fieldsInOrder(WireKeys::customer,
    &Customer::id,
    &Customer::name,
    &Customer::phonenumber,
    &Customer::address,
    &Customer::note,
    &Customer::createdAt,
    &Customer::isActive,
    &Customer::orgId,
    &Customer::registeredById,
    &Customer::org,
    &Customer::registeredBy);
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
