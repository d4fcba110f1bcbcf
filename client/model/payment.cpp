// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/payment.h"

#include "client/model/jsonmapping.h"
#include "client/model/recordfields.h"

// Converts a payment to and from JSON, walking one shared field table both ways so that reading
// and writing agree.
Payment Payment::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, RecordFields<Payment>::fields);
}

QJsonObject Payment::toJson() const
{
    return JsonMapping::writeRecord(*this, RecordFields<Payment>::fields);
}
