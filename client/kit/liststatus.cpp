// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/liststatus.h"
#include "client/kit/languagewatch.h"

#include <QCoreApplication>

namespace {
// The subjects the lists name, so the catalogue carries them; `subject` is looked up here.
[[maybe_unused]] constexpr const char *Subjects[] = {
    QT_TRANSLATE_NOOP("ListStatus", "item"),    QT_TRANSLATE_NOOP("ListStatus", "sale"),
    QT_TRANSLATE_NOOP("ListStatus", "seller"),  QT_TRANSLATE_NOOP("ListStatus", "cash-up"),
    QT_TRANSLATE_NOOP("ListStatus", "account"), QT_TRANSLATE_NOOP("ListStatus", "customer"),
    QT_TRANSLATE_NOOP("ListStatus", "entry"),
};
} // namespace

// Only the states that show a line announce a change of language: Loading and Shown have an empty
// text in every language, so their readers have nothing to read again.
ListStatus::ListStatus(QString subject, QObject *parent) : QObject(parent), m_subject(std::move(subject))
{
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, [this] {
        if (m_state != State::Loading && m_state != State::Shown)
            Q_EMIT changed();
    });
}

// The order of the checks decides. Rows on screen win over a failure, and only a list that never
// came can be Loading or Failed. With 12 rows in total, none shown and the search "xyz" the answer
// is NoMatch; with the search empty, or a total of 0, it is Empty.
ListStatus::State ListStatus::judge(const Facts &facts)
{
    if (facts.shown > 0)
        return State::Shown;
    if (!facts.hasValue)
        return facts.failed ? State::Failed : State::Loading;
    // A list that came before the failure is still the one on screen.
    if (facts.total > 0 && !facts.search.isEmpty())
        return State::NoMatch;
    return State::Empty;
}

QString ListStatus::textFor(State state, const QString &emptyText, const QString &subject, const QString &search)
{
    switch (state) {
    case State::Failed:
        return tr(FailedSource);
    case State::Empty:
        return emptyText;
    case State::NoMatch:
        // Both values go in through one `arg` call, so a "%1" typed into the search stays as
        // typed.
        return tr("No %1 matches '%2'").arg(tr(subject.toUtf8().constData()), search);
    case State::Loading:
    case State::Shown:
        break;
    }
    return {};
}

QString ListStatus::text() const
{
    // `m_emptyText` holds no function until the first update, and calling an empty one would
    // throw.
    const bool empty = m_state == State::Empty && m_emptyText;
    return textFor(m_state, empty ? m_emptyText() : QString(), m_subject, m_search);
}

void ListStatus::update(const Facts &facts, const QString &emptyText)
{
    updateTranslated(facts, [emptyText] { return emptyText; });
}

void ListStatus::updateTranslated(const Facts &facts, std::function<QString()> emptyText)
{
    const State before = m_state;
    // The old line has to be made before the members below change. Comparing lines as well as
    // states catches a search going from "ab" to "abc" while the state stays NoMatch.
    const QString shown = text();
    m_state = judge(facts);
    m_search = facts.search;
    m_emptyText = std::move(emptyText);
    if (m_state != before || text() != shown)
        Q_EMIT changed();
}
