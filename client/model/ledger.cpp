// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/ledger.h"

#include "client/model/jsonmapping.h"
#include "client/model/recordfields.h"

// Reading and writing share the one RecordFields<Ledger>::fields table, so a changed key or order
// there affects both directions.
Ledger Ledger::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, RecordFields<Ledger>::fields);
}

QJsonObject Ledger::toJson() const
{
    return JsonMapping::writeRecord(*this, RecordFields<Ledger>::fields);
}
