// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/// Why a record could not be read from JSON. `message()` is the rule that broke
/// ("No element" for an unknown enumeration label, a type error, a malformed
/// date-time); `path()` names the key where it broke, e.g. "stores[2].type".
/// Thrown by the records' `fromJson`; services catch it where the data enters.
class ModelError : public std::exception
{
public:
    explicit ModelError(QString message);

    const QString &message() const { return m_message; }
    const QString &path() const { return m_path; }
    const char *what() const noexcept override;

    /// Prefix the path with the key of the enclosing object.
    void enterKey(QLatin1StringView key);
    /// Prefix the path with the position in the enclosing list.
    void enterIndex(qsizetype index);

private:
    void refreshWhat();

    QString m_message;
    QString m_path;
    QByteArray m_what;
};
