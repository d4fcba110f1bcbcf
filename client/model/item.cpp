// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/item.h"

#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/sale.h"

using namespace Qt::StringLiterals;

namespace {
// The same table drives both conversions, so their keys and order cannot drift apart.
const auto &fields = RecordFields<Item>::fields;
} // namespace

Item Item::fromJson(const QJsonObject &object)
{
    // A null list stays absent, while [] becomes a present, empty list; toJson keeps that
    // difference. One bad element fails the whole item.
    return JsonMapping::readRecord(object, fields);
}

QJsonObject Item::toJson() const
{
    return JsonMapping::writeRecord(*this, fields);
}

// Copying goes through the nested lists too, so their element types must be complete here.
Item::Item() = default;
Item::Item(const Item &) = default;
Item::Item(Item &&) noexcept = default;
Item &Item::operator=(const Item &) = default;
Item &Item::operator=(Item &&) noexcept = default;
Item::~Item() = default;
