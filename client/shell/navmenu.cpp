// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shell/navmenu.h"

#include "client/kit/languagewatch.h"
#include "client/shell/router.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Supplies the navigation rows as a list model, plus a fixed list of further pages for the drawer.
// build() asks the head condition, assembles the rows and hands them to the base model only when
// they differ from those it holds; until its first call the model is empty. rowData then answers
// each role from the stored entry. Labels are kept in English and translated on each read, so a
// language change needs only signals, not a rebuild.
NavMenu::NavMenu(std::function<bool()> isHead, QObject *parent)
    : RowsModel({{IconRole, "iconName"},
                 {NumberRole, "number"},
                 {LocationRole, "location"},
                 {LabelRole, "label"},
                 {OpensStoresRole, "opensStores"},
                 {NameRole, "name"}},
                parent),
      m_isHead(std::move(isHead))
{
    // The labels are translated where read: a new language has them read again.
    followLanguage({LabelRole});
    // The drawer list is a property outside the rows, so refreshing LabelRole does not reach it
    // and it needs its own signal.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &NavMenu::drawerEntriesChanged);
}

void NavMenu::build()
{
    QList<Entry> entries;
    if (m_isHead())
        entries.append({u"analytics"_s, 1, Router::Overview, QString::fromUtf8(QT_TR_NOOP("Analytics"))});
    entries.append({u"point_of_sale"_s, 2, Router::Sales, QString::fromUtf8(QT_TR_NOOP("Sales"))});
    entries.append({u"calculate"_s, 3, Router::Calculator, QString::fromUtf8(QT_TR_NOOP("Calculator"))});
    entries.append({u"inventory_2"_s, 4, Router::Inventory, QString::fromUtf8(QT_TR_NOOP("Stock"))});
    entries.append({u"store"_s, 5, QString(), QString::fromUtf8(QT_TR_NOOP("Shops"))});
    // Location and label are enough, because icon and number are fixed for each entry. If either
    // came to depend on the session, it would have to be compared here too.
    const auto same = [](const Entry &a, const Entry &b) { return a.location == b.location && a.label == b.label; };
    // The four-iterator form compares lengths as well: four rows against five with "Analytics" are
    // unequal.
    if (m_built && std::equal(entries.begin(), entries.end(), rows().begin(), rows().end(), same))
        return;
    m_built = true;
    replaceRows(entries);
}

int NavMenu::rowOf(const QString &location) const
{
    for (int row = 0; row < count(); ++row) {
        // "Shops" has an empty location, so without the first test an empty search would find its
        // row.
        if (!location.isEmpty() && rowAt(row).location == location)
            return row;
    }
    return -1;
}

bool NavMenu::leadsTo(const QString &entryLocation, const QString &location)
{
    if (entryLocation.isEmpty())
        return false;
    // The added slash keeps "/sales" from claiming "/salesmen".
    return location == entryLocation || location.startsWith(entryLocation + u'/');
}

QVariant NavMenu::rowData(const Entry &entry, int, int role) const
{
    switch (role) {
    case IconRole:
        return entry.icon;
    case NumberRole:
        return entry.number;
    case LocationRole:
        return entry.location;
    case LabelRole:
        // The stored English text is the translation key, so it must stay exactly as marked with
        // QT_TR_NOOP.
        return tr(qPrintable(entry.label));
    case OpensStoresRole:
        return entry.location.isEmpty();
    case NameRole:
        return entry.label;
    default:
        return {};
    }
}

QVariantList NavMenu::drawerEntries()
{
    const auto entry = [](const QString &icon, const QString &location, const char *label, bool comingSoon = false) {
        return QVariantMap{{u"icon"_s, icon},
                           {u"location"_s, location},
                           {u"label"_s, tr(label)},
                           {u"name"_s, QString::fromUtf8(label)},
                           {u"comingSoon"_s, comingSoon}};
    };
    return {entry(u"category"_s, Router::Items, QT_TR_NOOP("Items")),
            entry(u"receipt_long"_s, Router::Expenses, QT_TR_NOOP("Expenses")),
            entry(u"handshake"_s, Router::Loans, QT_TR_NOOP("Loans")),
            entry(u"admin_panel_settings"_s, Router::Admins, QT_TR_NOOP("Admins")),
            entry(u"people"_s, Router::Customers, QT_TR_NOOP("Customers"))};
}
