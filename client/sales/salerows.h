// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class SessionController;

/// Copies of sale rows for the sheets a card opens: a sheet stays open when a new day
/// list replaces the card that opened it, so it must not read the card's row. Also the
/// rows of sales that come from elsewhere than a day list, for the same cards.
class SaleRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// The values of every role of a SaleListModel row (a delegate's `model`), by role name;
    /// a row that already is such values (see `fromSale`) as it is.
    Q_INVOKABLE static QVariantMap copy(const QVariant &row);
    /// The same values for a live sale given as its record (an item's details hold their sales
    /// so), as `session`'s member would see its row in the records.
    Q_INVOKABLE static QVariantMap fromSale(const QVariant &sale, SessionController *session);
};
