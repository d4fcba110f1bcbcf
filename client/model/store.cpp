// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/store.h"

#include "client/model/admin.h"
#include "client/model/expense.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/sale.h"

using namespace Qt::StringLiterals;

namespace {
// Turns a Store into JSON and back through its RecordFields table, the same one for both
// directions, so adding a field means editing the struct, the keys and the table, not these
// methods.
const auto &fields = RecordFields<Store>::fields;
} // namespace

Store Store::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Store::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

// Kept out of store.h, where the boxed Org and the list elements are still incomplete types.
Store::Store() = default;
Store::Store(const Store &) = default;
Store::Store(Store &&) noexcept = default;
Store &Store::operator=(const Store &) = default;
Store &Store::operator=(Store &&) noexcept = default;
Store::~Store() = default;
