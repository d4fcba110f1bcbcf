// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"

#include <QVariantList>

#include <functional>

/// The sections of the bottom bar and the side menu, built from the session of the moment:
/// "Analytics" is there only while the head is signed in. The application builds it again
/// whenever somebody signs in or out. "Shops" has no location: it opens the store chooser.
/// One section of the bottom bar and the side menu; `label` is the English text, shown
/// translated into the interface language of the moment.
struct NavEntry
{
    QString icon;
    int number;
    QString location;
    QString label;
};

class NavMenu : public ROWS_MODEL(NavEntry)
{
    Q_OBJECT

    Q_PROPERTY(QVariantList drawerEntries READ drawerEntries NOTIFY drawerEntriesChanged)

public:
    /// LabelRole is the label in the interface language; NameRole the English one, which stays.
    enum Role { IconRole = Qt::UserRole + 1, NumberRole, LocationRole, LabelRole, OpensStoresRole, NameRole };

    using Entry = NavEntry;

    explicit NavMenu(std::function<bool()> isHead, QObject *parent = nullptr);

    /// Builds the menu for the member signed in now; the same entries as before change nothing.
    Q_INVOKABLE void build();
    bool built() const { return m_built; }
    const QList<Entry> &entries() const { return rows(); }

    /// The drawer's pages, in order: each with its icon, location, label (translated), name
    /// (the English label, which does not change with the language) and whether it is still
    /// to come (no location then). The same for every role.
    static QVariantList drawerEntries();
    /// The row whose location is `location`, or -1.
    Q_INVOKABLE int rowOf(const QString &location) const;
    /// Whether the entry at `entryLocation` stands for the page at `location`: its own page or
    /// one opened from it ("/inventory/movements" from "/inventory"). Pages of no entry, like
    /// the drawer's, have none; "Shops" (no location) stands for no page.
    Q_INVOKABLE static bool leadsTo(const QString &entryLocation, const QString &location);

Q_SIGNALS:
    void drawerEntriesChanged();

private:
    QVariant rowData(const Entry &entry, int index, int role) const override;

    std::function<bool()> m_isHead;
    bool m_built = false;
};
