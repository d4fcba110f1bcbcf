// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

/// The business's clock: one fixed offset from UTC, no daylight saving.
/// Instants are UTC inside the server; this class turns them into the
/// business-local wall-clock text of the wire and business days into UTC ranges.
class BusinessClock
{
public:
    explicit BusinessClock(int offsetSeconds = 3 * 3600);

    /// "+03:00" or "-04:30"; nothing when the text has another form.
    static std::optional<int> parseOffset(const QString &text);

    int offsetSeconds() const { return m_offset; }
    QDateTime nowUtc() const;
    QDate today() const;

    /// Business-local wall-clock time without a zone, with milliseconds.
    QString toWire(const QDateTime &utc) const;
    /// A calendar date at local midnight ("2024-03-05T00:00:00.000").
    static QString dateToWire(const QDate &date);
    /// UTC with "Z": only /time-now uses it.
    static QString toUtcWire(const QDateTime &utc);
    /// The business day of an instant.
    QDate dayOf(const QDateTime &utc) const;
    /// [start, end) in UTC of business day `day`.
    std::pair<QDateTime, QDateTime> dayBounds(const QDate &day) const;
    /// A business-local wall-clock time as an UTC instant.
    QDateTime localToUtc(const QDate &day, const QTime &time) const;

    /// "YYYY-MM-DD" naming a real date in 2000–2099.
    static std::optional<QDate> parseDayKey(const QString &text);

private:
    int m_offset;
};
