// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

/// Reads the fields of a request body with the documented rules and texts:
/// every failure throws ApiError 400 with the message of the first broken rule,
/// so a handler reads its fields in the order of its body table.
class BodyReader
{
public:
    enum class Sign { positive, nonNegative };

    /// The body as a JSON object; an empty body counts as {}.
    static BodyReader parse(const QByteArray &body);
    explicit BodyReader(QJsonObject object);

    const QJsonObject &object() const { return m_object; }
    /// The key is in the body, null included.
    bool has(const QString &key) const;
    /// The key is absent or null.
    bool isNull(const QString &key) const;

    QString requireText(const QString &key, int max, int min = 0, bool oneLine = false) const;
    /// Absent, null and (after trimming) empty all give nothing.
    std::optional<QString> optionalText(const QString &key, int max, bool oneLine = false) const;
    /// Passwords are never trimmed.
    QString requirePassword(const QString &key, int max) const;
    /// Lower-case, checked for form and length.
    QString requireEmail(const QString &key) const;
    /// Normalised: digits with an optional leading "+".
    QString requirePhone(const QString &key) const;

    qint64 requireId(const QString &key) const;
    std::optional<qint64> optionalId(const QString &key) const;

    /// Rounded to 4 decimals.
    double requireNumber(const QString &key, Sign sign, double cap) const;
    std::optional<double> optionalNumber(const QString &key, Sign sign, double cap) const;

    template<typename E> E requireEnum(const QString &key) const
    {
        if (isNull(key) || (m_object.value(key).isString() && m_object.value(key).toString().isEmpty()))
            missing(key);
        return *optionalEnum<E>(key);
    }

    template<typename E> std::optional<E> optionalEnum(const QString &key) const
    {
        if (isNull(key))
            return std::nullopt;
        const QJsonValue value = m_object.value(key);
        if (value.isString()) {
            if (auto member = enumFromLabel<E>(value.toString()))
                return member;
        }
        QStringList labels;
        for (E member : allMembers<E>())
            labels << label(member);
        invalidEnum(key, labels);
    }

    /// The phone form of the contract: spaces, "-", "(" and ")" removed, then an
    /// optional "+" and 7–15 digits; nothing when the text does not have that form.
    static std::optional<QString> normalisePhone(const QString &text);
    static bool isEmail(const QString &text);
    /// Number of characters (code points), as the length limits count them.
    static qsizetype length(const QString &text);
    static QString labelOf(const QString &key);

private:
    [[noreturn]] void missing(const QString &key) const;
    [[noreturn]] void invalidEnum(const QString &key, const QStringList &labels) const;
    QString textValue(const QString &key, bool trim) const;
    static qint64 idOf(const QString &key, const QJsonValue &value);
    static double numberOf(const QString &key, const QJsonValue &value, Sign sign, double cap);

    QJsonObject m_object;
};
