// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/customer.h"

#include "client/model/admin.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"

using namespace Qt::StringLiterals;

namespace {
// Converts Customer to and from JSON, with both directions driven by the same field table so they
// cannot disagree on a key.
const auto &fields = RecordFields<Customer>::fields;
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
// A copy shares the org and registeredBy records through their Box pointers instead of duplicating
// them.
Customer::Customer(const Customer &) = default;
Customer::Customer(Customer &&) noexcept = default;
Customer &Customer::operator=(const Customer &) = default;
Customer &Customer::operator=(Customer &&) noexcept = default;
Customer::~Customer() = default;
