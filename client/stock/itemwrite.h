// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// How adding or changing an item ended: whether the server took it, and, when it refused
/// the item's codes (one on another item, or a rule broken), its words for why, which the
/// form shows under its Barcode field.
struct ItemWrite
{
    bool ok = false;
    QString barcodeRefusal;

    explicit operator bool() const { return ok; }
};
