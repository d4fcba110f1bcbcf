// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/fieldvalidator.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// The rules' own errors; %1 is the limit.
constexpr const char *Context = "FieldValidator";
// Only marked for extraction here; `check` looks the translation up at each failure, so the error
// follows a language change.
constexpr const char *RequiredText = QT_TRANSLATE_NOOP("FieldValidator", "required");
constexpr const char *MinLengthText = QT_TRANSLATE_NOOP("FieldValidator", "Must be at least %1 characters");
constexpr const char *MaxLengthText = QT_TRANSLATE_NOOP("FieldValidator", "Must not exceed %1 characters");
constexpr const char *EmailText = QT_TRANSLATE_NOOP("FieldValidator", "Enter a valid email");
constexpr const char *NumberText = QT_TRANSLATE_NOOP("FieldValidator", "Only numbers are allowed");
} // namespace

FieldValidator::FieldValidator(Kind kind, int limit, QString message, const char *context)
    : m_kind(kind), m_limit(limit), m_message(std::move(message)), m_context(context)
{
}

FieldValidator FieldValidator::required(const QString &message)
{
    // The context stays null, which makes `check` return this message without a lookup.
    return {Kind::required, 0, message};
}

FieldValidator FieldValidator::required(const char *context, const char *source)
{
    return {Kind::required, 0, QString::fromUtf8(source), context};
}

FieldValidator FieldValidator::required()
{
    return required(Context, RequiredText);
}

FieldValidator FieldValidator::minLength(int min)
{
    return {Kind::minLength, min, QString::fromLatin1(MinLengthText), Context};
}

FieldValidator FieldValidator::maxLength(int max)
{
    return {Kind::maxLength, max, QString::fromLatin1(MaxLengthText), Context};
}

FieldValidator FieldValidator::email()
{
    return {Kind::email, 0, QString::fromLatin1(EmailText), Context};
}

FieldValidator FieldValidator::number()
{
    return {Kind::number, 0, QString::fromLatin1(NumberText), Context};
}

std::optional<QString> FieldValidator::check(const QString &text) const
{
    // Digits are ASCII only: the server reads plain decimal numbers.
    static const QRegularExpression emailPattern(u"^[^@]+@[^@]+\\.[^@]+"_s);
    static const QRegularExpression numberPattern(u"^[0-9]+[.0-9]*$"_s);
    const QString trimmed = text.trimmed();
    bool fails = false;
    switch (m_kind) {
    case Kind::required:
        fails = trimmed.isEmpty();
        break;
    case Kind::minLength:
        // The size counts UTF-16 units after trimming: with a limit of 3, " ab " has size 2 and
        // fails. Empty text fails too for any limit above 0.
        fails = trimmed.size() < m_limit;
        break;
    case Kind::maxLength:
        // The limit itself is allowed: at 15, a size of 15 passes and 16 fails. Empty text passes.
        fails = trimmed.size() > m_limit;
        break;
    case Kind::email:
        // Empty text fails here and under `number`, so neither rule suits an optional field by
        // itself.
        fails = trimmed.isEmpty() || !emailPattern.match(trimmed).hasMatch();
        break;
    case Kind::number:
        // The first character must be a digit, so "2.5" passes while ".5" and "-5" fail.
        fails = trimmed.isEmpty() || !numberPattern.match(trimmed).hasMatch();
        break;
    }
    if (!fails)
        return std::nullopt;
    if (!m_context)
        return m_message;
    // The lookup needs the source text with its %1 still in place, so the limit is filled in only
    // afterwards.
    const QString shown = QCoreApplication::translate(m_context, m_message.toUtf8().constData());
    // Only the two length texts carry a %1; calling `arg` on the others would log a Qt warning.
    if (m_kind == Kind::minLength || m_kind == Kind::maxLength)
        return shown.arg(m_limit);
    return shown;
}

std::optional<QString> firstError(const QList<FieldValidator> &validators, const QString &text)
{
    // List order decides which error shows, so put `required` first for its text to win on empty
    // input. An empty list passes everything.
    for (const FieldValidator &validator : validators) {
        if (auto error = validator.check(text))
            return error;
    }
    return std::nullopt;
}
