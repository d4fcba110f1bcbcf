// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/ledgerentry.h"

#include <QString>

/// One line of the ledger as the page lists it: the entry and the Ethiopian day it falls on,
/// which heads its group above the group's first line.
struct LedgerRow
{
    LedgerEntry entry;
    QString day;
    bool firstOfDay = false;
};
