// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

/// A failed database statement. Handlers let it fly: the dispatcher turns it
/// into a 500 with a reference, after the open transaction has rolled back.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &text, QString nativeCode)
        : std::runtime_error(text.toStdString()), m_code(std::move(nativeCode))
    {
    }

    const QString &nativeCode() const { return m_code; }
    /// A unique index refused the row (SQLite 2067/1555, PostgreSQL 23505).
    bool isUniqueViolation() const
    {
        return m_code == QLatin1StringView("2067") || m_code == QLatin1StringView("1555") ||
               m_code == QLatin1StringView("23505");
    }
    /// PostgreSQL gave up on a deadlock or a serialisation conflict: the whole
    /// transaction may run again.
    bool isRetryable() const
    {
        return m_code == QLatin1StringView("40P01") || m_code == QLatin1StringView("40001") ||
               m_code == QLatin1StringView("5") || m_code == QLatin1StringView("517");
    }

private:
    QString m_code;
};
