// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/navmenu.h"

using namespace Qt::StringLiterals;

NavMenu::NavMenu(std::function<bool()> isHead, QObject *parent)
    : QAbstractListModel(parent), m_isHead(std::move(isHead))
{
}

void NavMenu::build()
{
    if (m_built)
        return;
    m_built = true;
    QList<Entry> entries;
    if (m_isHead())
        entries.append({u"\u25D4"_s, 1, u"/overview"_s, u"Analytics"_s});
    entries.append({u"\u2637"_s, 2, u"/sales"_s, u"Sales"_s});
    entries.append({u"\u229E"_s, 3, u"/calculator"_s, u"Calculator"_s});
    entries.append({u"\u25A4"_s, 4, u"/inventory"_s, u"Stock"_s});
    entries.append({u"\u2302"_s, 5, QString(), u"Shops"_s});
    beginResetModel();
    m_entries = entries;
    endResetModel();
    Q_EMIT countChanged();
}

int NavMenu::rowOf(const QString &location) const
{
    for (int row = 0; row < count(); ++row) {
        if (!location.isEmpty() && m_entries.at(row).location == location)
            return row;
    }
    return -1;
}

int NavMenu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant NavMenu::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case IconRole:
        return entry.icon;
    case NumberRole:
        return entry.number;
    case LocationRole:
        return entry.location;
    case LabelRole:
        return entry.label;
    case OpensStoresRole:
        return entry.location.isEmpty();
    default:
        return {};
    }
}

QHash<int, QByteArray> NavMenu::roleNames() const
{
    return {{IconRole, "glyph"},
            {NumberRole, "number"},
            {LocationRole, "location"},
            {LabelRole, "label"},
            {OpensStoresRole, "opensStores"}};
}
