// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// One rule a form field's text must meet, with the error text shown under the
/// field when it does not. Every rule looks at the trimmed text. The error is made in
/// the interface language when the rule is checked.
class FieldValidator
{
    Q_GADGET
    QML_VALUE_TYPE(fieldValidator)
    Q_DECLARE_TR_FUNCTIONS(FieldValidator)

public:
    enum class Kind { required, minLength, maxLength, email, number };
    Q_ENUM(Kind)

    FieldValidator() = default;

    /// `message` is shown as it is (QML hands it in translated).
    static FieldValidator required(const QString &message);
    /// `source` is translated in `context` each time the rule fails: mark it with
    /// QT_TRANSLATE_NOOP(context, ...) where it is written.
    static FieldValidator required(const char *context, const char *source);
    /// "required", in the interface language.
    static FieldValidator required();
    static FieldValidator minLength(int min);
    static FieldValidator maxLength(int max = 15);
    static FieldValidator email();
    static FieldValidator number();

    /// The error for `text`, or nothing when it passes.
    std::optional<QString> check(const QString &text) const;
    /// For QML: the error, or an empty text.
    Q_INVOKABLE QString errorFor(const QString &text) const { return check(text).value_or(QString()); }

    Kind kind() const { return m_kind; }

    friend bool operator==(const FieldValidator &, const FieldValidator &) = default;

private:
    FieldValidator(Kind kind, int limit, QString message, const char *context = nullptr);

    Kind m_kind = Kind::required;
    int m_limit = 0;
    QString m_message;
    /// Where `m_message` is translated; none when it is shown as it is.
    const char *m_context = nullptr;
};

/// Runs `validators` on `text` in order; the first error wins.
std::optional<QString> firstError(const QList<FieldValidator> &validators, const QString &text);
