// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/store.h"

#include <QList>
#include <QSet>
#include <QVariantList>

#include <optional>

/// Stores as the entries of a drop-down: `value` the id written as text (what a form
/// field holds), `text` the name, in list order.
QVariantList storeEntries(const QList<Store> &stores);

/// The ids of these stores.
QSet<qint64> storeIds(const QList<Store> &stores);

/// The store id a form field holds, or nothing when it holds none.
std::optional<qint64> storeIdFromField(const QString &text);
