// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/inventory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

/// What the strip under the sale form says about the selected stock row, chip by chip:
/// its item, its stock (outlined when short), what it was bought at (for heads and
/// managers) and its last sale with how long ago that was.
struct SaleStripChip
{
    Q_DECLARE_TR_FUNCTIONS(SaleStripChip)

public:
    QString label;
    QString value;
    bool outlined = false;

    bool operator==(const SaleStripChip &) const = default;

    static QList<SaleStripChip> of(const Inventory &row, bool headOrManager, const QDateTime &now);
    /// For QML: maps with "label", "value" and "outlined".
    static QVariantList toVariant(const QList<SaleStripChip> &chips);
    /// "a moment ago", "5 minutes ago", "about an hour ago", "3 days ago", "about a year ago"…;
    /// a time after `now` reads "a moment ago".
    static QString relativeTime(const QDateTime &then, const QDateTime &now);
};
