// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// The sections of the bottom bar and the side menu, built from the session of the moment:
/// "Analytics" is there only while the head is signed in. The application builds it again
/// whenever somebody signs in or out. "Shops" has no location: it opens the store chooser.
class NavMenu : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application; the shell receives it as a required property.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariantList drawerEntries READ drawerEntries CONSTANT)

public:
    enum Role { IconRole = Qt::UserRole + 1, NumberRole, LocationRole, LabelRole, OpensStoresRole };

    struct Entry
    {
        QString icon;
        int number;
        QString location;
        QString label;
    };

    explicit NavMenu(std::function<bool()> isHead, QObject *parent = nullptr);

    /// Builds the menu for the member signed in now; the same entries as before change nothing.
    Q_INVOKABLE void build();
    bool built() const { return m_built; }
    const QList<Entry> &entries() const { return m_entries; }

    int count() const { return static_cast<int>(m_entries.size()); }
    /// The drawer's pages, in order: each with its icon, location, label and whether
    /// it is still to come (no location then). The same for every role.
    static QVariantList drawerEntries();
    /// The row whose location is `location`, or -1.
    Q_INVOKABLE int rowOf(const QString &location) const;
    /// Whether the entry at `entryLocation` stands for the page at `location`: its own page or
    /// one opened from it ("/inventory/movements" from "/inventory"). Pages of no entry, like
    /// the drawer's, have none; "Shops" (no location) stands for no page.
    Q_INVOKABLE static bool leadsTo(const QString &entryLocation, const QString &location);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::function<bool()> m_isHead;
    QList<Entry> m_entries;
    bool m_built = false;
};
