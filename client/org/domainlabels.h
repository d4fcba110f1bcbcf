// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"

#include <QString>

/// A role, a store type or an expense period as the screen shows it. Each is sent and kept
/// as its English label (the server's word); only the drawing is in the interface language,
/// in the context named after the enumeration. A choice field of these options translates
/// them in that same context (its `optionContext`), so the field still holds the label.
class DomainLabels
{
public:
    static QString shown(AdminRole role);
    static QString shown(StoreType type);
    static QString shown(ExpensePeriod period);
};
