// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/// Copies of sale rows for the sheets a card opens: a sheet stays open when a new day
/// list replaces the card that opened it, so it must not read the card's row.
class SaleRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// The values of every role of a SaleListModel row (a delegate's `model`), by role name.
    Q_INVOKABLE static QVariantMap copy(const QObject *row);
};
