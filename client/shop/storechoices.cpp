// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/storechoices.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

// Turns stores into form data and back: storeEntries writes ids as text, and storeIdFromField
// parses such text again. A store without an id is left out of both the entries and the id set.
QVariantList storeEntries(const QList<Store> &stores)
{
    QVariantList entries;
    for (const Store &store : stores) {
        if (!store.id)
            continue;
        entries.append(
            QVariantMap{{u"value"_s, QString::number(*store.id)}, {u"text"_s, store.name.value_or(QString())}});
    }
    return entries;
}

QSet<qint64> storeIds(const QList<Store> &stores)
{
    QSet<qint64> ids;
    for (const Store &store : stores) {
        if (store.id)
            ids.insert(*store.id);
    }
    return ids;
}

std::optional<qint64> storeIdFromField(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    // Blank text fails to parse too, so it gives nothing, not 0.
    return ok ? std::optional(id) : std::nullopt;
}
