// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/// A date that cannot be converted or a pattern that cannot be applied, with the
/// calendar's own message ("Invalid Ethiopian Date", "pattern is empty!", …).
/// Dates from the clock or the server never raise it.
class CalendarError : public std::exception
{
public:
    explicit CalendarError(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override;

private:
    QString m_message;
    QByteArray m_what;
};
