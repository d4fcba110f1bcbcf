// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

/// The suggestions of a search picker that match the typed text, ignoring case:
/// those that start with it first, then those that contain it, each in their given
/// order. Nothing is proposed before something is typed.
class SuggestionFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QStringList suggestions READ suggestions WRITE setSuggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QStringList matches READ matches NOTIFY matchesChanged)
    /// Something is typed and nothing matches: the picker says "No Suggestions".
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY matchesChanged)

public:
    using QObject::QObject;

    QStringList suggestions() const { return m_suggestions; }
    QString query() const { return m_query; }
    QStringList matches() const { return m_matches; }
    bool noMatch() const { return !m_query.trimmed().isEmpty() && m_matches.isEmpty(); }

    void setSuggestions(const QStringList &suggestions);
    void setQuery(const QString &query);

Q_SIGNALS:
    void suggestionsChanged();
    void queryChanged();
    void matchesChanged();

private:
    void refilter();

    QStringList m_suggestions;
    QString m_query;
    QStringList m_matches;
};
