// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/suggestionfilter.h"

// Recomputes the whole match list whenever one of its two inputs really changes. Both setters take
// the same path: ignore an equal value, store the new one, announce it, then call `refilter()`. A
// listener to the input's own signal therefore still sees the old matches.
void SuggestionFilter::setSuggestions(const QStringList &suggestions)
{
    if (m_suggestions == suggestions)
        return;
    m_suggestions = suggestions;
    Q_EMIT suggestionsChanged();
    refilter();
}

void SuggestionFilter::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    refilter();
}

void SuggestionFilter::refilter()
{
    const QString typed = m_query.trimmed();
    QStringList starting;
    QStringList containing;
    if (!typed.isEmpty()) {
        for (const QString &suggestion : std::as_const(m_suggestions)) {
            // The prefix test comes first and excludes the other, so no entry is added twice.
            if (suggestion.startsWith(typed, Qt::CaseInsensitive))
                starting.append(suggestion);
            else if (suggestion.contains(typed, Qt::CaseInsensitive))
                containing.append(suggestion);
        }
    }
    // Emitted on every change of the query too: `noMatch` depends on it.
    m_matches = starting + containing;
    Q_EMIT matchesChanged();
}
