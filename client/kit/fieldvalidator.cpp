// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/fieldvalidator.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Builds form rules through named factories and applies them to text. Each rule holds a kind, a
// limit that only the length rules use, and its finished message; check switches on the kind, and
// firstError runs a list of rules until one fails.
FieldValidator::FieldValidator(Kind kind, int limit, QString message)
    : m_kind(kind), m_limit(limit), m_message(std::move(message))
{
}

FieldValidator FieldValidator::required(const QString &message)
{
    return {Kind::required, 0, message};
}

FieldValidator FieldValidator::minLength(int min)
{
    // The number is put in here, so minLength(8) stores "Must be at least 8 characters".
    return {Kind::minLength, min, u"Must be at least {min} characters"_s.replace(u"{min}"_s, QString::number(min))};
}

FieldValidator FieldValidator::maxLength(int max)
{
    return {Kind::maxLength, max, u"Must not exceed {max} characters"_s.replace(u"{max}"_s, QString::number(max))};
}

FieldValidator FieldValidator::email()
{
    return {Kind::email, 0, u"Enter a valid email"_s};
}

FieldValidator FieldValidator::number()
{
    return {Kind::number, 0, u"Only numbers are allowed"_s};
}

std::optional<QString> FieldValidator::check(const QString &text) const
{
    // Digits are ASCII only: the server reads plain decimal numbers.
    static const QRegularExpression emailPattern(u"^[^@]+@[^@]+\\.[^@]+"_s);
    // The first character must be a digit, so "12.5" passes while ".5" and "-3" fail.
    static const QRegularExpression numberPattern(u"^[0-9]+[.0-9]*$"_s);
    const QString trimmed = text.trimmed();
    bool fails = false;
    switch (m_kind) {
    case Kind::required:
        fails = trimmed.isEmpty();
        break;
    case Kind::minLength:
        // Surrounding spaces do not count: " ab " has size 2 and fails a minimum of 3.
        fails = trimmed.size() < m_limit;
        break;
    case Kind::maxLength:
        fails = trimmed.size() > m_limit;
        break;
    case Kind::email:
        // Empty text fails here, which makes the field mandatory even without a required rule.
        fails = trimmed.isEmpty() || !emailPattern.match(trimmed).hasMatch();
        break;
    case Kind::number:
        fails = trimmed.isEmpty() || !numberPattern.match(trimmed).hasMatch();
        break;
    }
    if (fails)
        return m_message;
    return std::nullopt;
}

std::optional<QString> firstError(const QList<FieldValidator> &validators, const QString &text)
{
    for (const FieldValidator &validator : validators) {
        if (auto error = validator.check(text))
            return error;
    }
    return std::nullopt;
}
