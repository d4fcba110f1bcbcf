// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/org.h"

#include "client/model/admin.h"
#include "client/model/customer.h"
#include "client/model/expense.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/recordfields.h"
#include "client/model/sale.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// Reads and writes Org through the one field table in RecordFields, so both directions use the
// same keys and a new field needs no change here.
const auto &fields = RecordFields<Org>::fields;
} // namespace

Org Org::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Org::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

// Defaulted here because org.h only forward declares the list elements, and copying or destroying
// a QList needs their full types.
Org::Org() = default;
Org::Org(const Org &) = default;
Org::Org(Org &&) noexcept = default;
Org &Org::operator=(const Org &) = default;
Org &Org::operator=(Org &&) noexcept = default;
Org::~Org() = default;
