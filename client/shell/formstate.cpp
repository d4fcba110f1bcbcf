// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/formstate.h"

// Keeps rules, values and errors in separate maps joined by the field's key. Validation walks the
// registered fields only, so a value without a field is never checked. Registering a key again
// replaces its rules.
void FormState::registerField(const QString &key, const QList<FieldValidator> &validators)
{
    m_fields.insert(key, validators);
}

void FormState::registerField(const QString &key, const QVariantList &validators)
{
    QList<FieldValidator> rules;
    for (const QVariant &validator : validators) {
        // Entries of another type are skipped.
        if (validator.canConvert<FieldValidator>())
            rules.append(validator.value<FieldValidator>());
    }
    registerField(key, rules);
}

void FormState::unregisterField(const QString &key)
{
    // The field's value stays in the map; only its rules and error go.
    m_fields.remove(key);
    if (m_errors.remove(key) > 0)
        Q_EMIT errorsChanged();
}

void FormState::setValue(const QString &key, const QVariant &value)
{
    if (m_values.contains(key) && m_values.value(key) == value)
        return;
    m_values.insert(key, value);
    Q_EMIT valuesChanged();
}

bool FormState::validate()
{
    QVariantMap errors;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        // A field that was never written is checked as empty text.
        if (auto error = firstError(it.value(), text(it.key())))
            errors.insert(it.key(), *error);
    }
    if (errors != m_errors) {
        m_errors = errors;
        Q_EMIT errorsChanged();
    }
    return m_errors.isEmpty();
}
