// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/liststatus.h"

using namespace Qt::StringLiterals;

ListStatus::ListStatus(QString subject, QObject *parent) : QObject(parent), m_subject(std::move(subject))
{
}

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
        return FailedText;
    case State::Empty:
        return emptyText;
    case State::NoMatch:
        return u"No "_s + subject + u" matches '"_s + search + u"'"_s;
    case State::Loading:
    case State::Shown:
        break;
    }
    return {};
}

void ListStatus::update(const Facts &facts, const QString &emptyText)
{
    const State state = judge(facts);
    const QString text = textFor(state, emptyText, m_subject, facts.search);
    if (state == m_state && text == m_text)
        return;
    m_state = state;
    m_text = text;
    Q_EMIT changed();
}
