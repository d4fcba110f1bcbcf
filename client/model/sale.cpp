// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/sale.h"

#include "client/model/admin.h"
#include "client/model/customer.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// A reference to the shared table, not a copy, so both conversions below walk the same list of
// keys.
const auto &fields = RecordFields<Sale>::fields;
} // namespace

Sale Sale::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Sale::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

// Box may hold a type that is only declared, but copying or destroying its content needs the full
// one; the includes above supply it.
Sale::Sale() = default;
Sale::Sale(const Sale &) = default;
Sale::Sale(Sale &&) noexcept = default;
Sale &Sale::operator=(const Sale &) = default;
Sale &Sale::operator=(Sale &&) noexcept = default;
Sale::~Sale() = default;
