// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/ledgerentry.h"

#include "client/model/jsonmapping.h"
#include "client/model/recordfields.h"

LedgerEntry LedgerEntry::fromJson(const QJsonObject &object)
{
    return JsonMapping::readRecord(object, RecordFields<LedgerEntry>::fields);
}

// Passes the same field table as fromJson, so a member added to the struct also needs an entry
// there.
QJsonObject LedgerEntry::toJson() const
{
    return JsonMapping::writeRecord(*this, RecordFields<LedgerEntry>::fields);
}
