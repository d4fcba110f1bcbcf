// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/creditline.h"

#include "client/model/jsonmapping.h"
#include "client/model/recordfields.h"

// Converts a credit line from and to JSON, with one field table serving both directions so that
// they stay in step.
CreditLine CreditLine::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, RecordFields<CreditLine>::fields);
}

QJsonObject CreditLine::toJson() const
{
    return JsonMapping::writeRecord(*this, RecordFields<CreditLine>::fields);
}
