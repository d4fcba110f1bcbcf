// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/admin.h"

#include "client/model/customer.h"
#include "client/model/expense.h"
#include "client/model/inventorymovement.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/sale.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// Converts Admin to and from JSON through one field table, so a field added to the table is both
// read and written.
const auto &fields = RecordFields<Admin>::fields;
} // namespace

Admin Admin::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Admin::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

// The QList members need their element types complete to be copied or destroyed, so these
// definitions stay below the includes of the nested records.
Admin::Admin() = default;
Admin::Admin(const Admin &) = default;
Admin::Admin(Admin &&) noexcept = default;
Admin &Admin::operator=(const Admin &) = default;
Admin &Admin::operator=(Admin &&) noexcept = default;
Admin::~Admin() = default;
