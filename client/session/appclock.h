// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/clock.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

class GeezDate;

/// The application's "now": business wall-clock time (the server's clock plus
/// three hours once it is known, the computer's clock before that). It is taken
/// at first use and at each successful sync, and advances in between with a
/// monotonic clock, so sales queued offline get their real times and "today"
/// turns over at midnight even when no sync succeeds. UI thread only.
class AppClock : public QObject, public Clock
{
    Q_OBJECT

public:
    /// Milliseconds on a clock that never jumps; only differences matter.
    using Monotonic = std::function<qint64()>;
    /// The computer's local date-time.
    using SystemNow = std::function<QDateTime()>;

    static constexpr qint64 BusinessOffsetSeconds = 3 * 60 * 60;

    explicit AppClock(QObject *parent = nullptr);
    AppClock(SystemNow systemNow, Monotonic monotonic, QObject *parent = nullptr);

    /// The current business date-time, as a local date-time with the business wall-clock fields.
    QDateTime now() const override;
    /// The same instant in the Ethiopian calendar.
    GeezDate geezNow() const;

    /// Sets the clock from the server's time (an instant; the server sends UTC).
    void setFromServer(const QDateTime &serverTime);
    /// The business wall-clock time of a server instant: its UTC fields plus three hours.
    static QDateTime businessTimeOf(const QDateTime &serverTime);

Q_SIGNALS:
    /// The clock was set from the server.
    void synchronised();

private:
    SystemNow m_systemNow;
    Monotonic m_monotonic;
    // Wall-clock fields held as UTC so that adding elapsed time never meets a
    // daylight-saving jump of the computer's own zone.
    mutable std::optional<QDateTime> m_base;
    mutable qint64 m_baseTick = 0;
};
