// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/formfield.h"

// Keeps a field's text, error and edited flag in step and emits a signal only on a real change.
// Rules from a list are wrapped into the single check that validate and passes call.
FormField::FormField(QList<FieldValidator> validators, QObject *parent)
    : FormField([validators = std::move(validators)](const QString &text) { return firstError(validators, text); },
                parent)
{
}

FormField::FormField(Check check, QObject *parent) : QObject(parent), m_check(std::move(check))
{
}

void FormField::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    // The flag is only set here: typing the starting text again leaves the field edited until
    // reset clears it.
    if (!m_edited && m_text != m_start) {
        m_edited = true;
        Q_EMIT editedChanged();
    }
}

void FormField::reset(const QString &text)
{
    m_start = text;
    if (m_text != text) {
        m_text = text;
        Q_EMIT textChanged();
    }
    if (m_edited) {
        m_edited = false;
        Q_EMIT editedChanged();
    }
    setError({});
}

bool FormField::validate()
{
    // A field without a check passes.
    const std::optional<QString> error = m_check ? m_check(m_text) : std::nullopt;
    setError(error.value_or(QString()));
    return !error;
}

bool FormField::passes() const
{
    return !m_check || !m_check(m_text);
}

void FormField::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}
