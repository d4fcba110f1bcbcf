// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// What a list's area says instead of rows: a spinner before the list's first value, "Error
/// Occured!" when the list could not be had at all, a line naming what is empty when the
/// list holds nothing, or the search text that matched nothing. A list with rows on screen
/// says nothing. The view-model that owns the list keeps one and tells it the facts.
/// The line is made in the interface language each time it is read, and `changed` fires
/// when the language changes.
class ListStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each list's view-model keeps its own.")

    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    enum class State { Loading, Shown, Empty, NoMatch, Failed };
    Q_ENUM(State)

    static constexpr const char *FailedSource = QT_TR_NOOP("Error Occured!");
    static inline const QString FailedText = QString::fromLatin1(FailedSource);

    /// What is known of the list at one moment.
    struct Facts
    {
        bool hasValue = false; ///< a list (cached or fetched) has come
        bool failed = false;   ///< the list could not be had: nothing cached, the server failed
        int total = 0;         ///< rows before the search
        int shown = 0;         ///< rows on screen
        QString search;        ///< the text the rows are narrowed by
    };

    /// `subject` names one row in the no-match line ("item" gives "No item matches 'xyz'"); it
    /// is translated where the line is made, so a new subject is also added to the table of
    /// subjects in liststatus.cpp.
    explicit ListStatus(QString subject = QStringLiteral("item"), QObject *parent = nullptr);

    static State judge(const Facts &facts);
    /// The line for `state` in the interface language: `emptyText` when empty, nothing when
    /// loading or shown.
    static QString textFor(State state, const QString &emptyText, const QString &subject, const QString &search);

    State state() const { return m_state; }
    QString text() const;

    /// Takes new facts and the line an empty list shows now.
    void update(const Facts &facts, const QString &emptyText);
    /// The same with an empty line made each time it is read, so it follows the interface
    /// language: `emptyText` returns it translated (`[] { return tr("No sales yet"); }`).
    void updateTranslated(const Facts &facts, std::function<QString()> emptyText);

Q_SIGNALS:
    void changed();

private:
    QString m_subject;
    State m_state = State::Loading;
    QString m_search;
    std::function<QString()> m_emptyText;
};
