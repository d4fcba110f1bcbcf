// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/dateoptions.h"

#include <QObject>

#include <atomic>

/// The options every date on screen is written with, one for the process. The settings layer
/// sets them from the user's language and month-name choices; the display functions read them
/// when no options are given, and whatever keeps date texts (a model's rows, a cached label)
/// writes them again on `changed`. Readable from any thread; set on the user-interface thread.
class CurrentDateOptions : public QObject
{
    Q_OBJECT

public:
    static CurrentDateOptions &instance();
    /// The options now in force.
    static DateOptions value() { return instance().m_value.load(std::memory_order_relaxed); }
    /// Emits `changed` when the options differ from the ones in force.
    static void set(DateOptions options);
    static void setLanguage(FormatLanguage language);
    static void setMonthNames(EthiopianMonthNames monthNames);

Q_SIGNALS:
    void changed();

private:
    CurrentDateOptions() = default;

    std::atomic<DateOptions> m_value{DateOptions{}};
};
