// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/expense.h"

#include "client/model/admin.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/store.h"

using namespace Qt::StringLiterals;

namespace {
// Converts Expense to and from JSON by handing one field table to the shared reader and writer.
const auto &fields = RecordFields<Expense>::fields;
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
// A moved-from Expense loses its Box records, but its optionals stay engaged, so don't treat it as
// an empty record.
Expense::Expense(Expense &&) noexcept = default;
Expense &Expense::operator=(const Expense &) = default;
Expense &Expense::operator=(Expense &&) noexcept = default;
Expense::~Expense() = default;
