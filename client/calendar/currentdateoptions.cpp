// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"

// Holds the process's single DateOptions in an atomic, with setters that all end in set, which
// signals only a real change.
CurrentDateOptions &CurrentDateOptions::instance()
{
    static CurrentDateOptions options;
    return options;
}

void CurrentDateOptions::set(DateOptions options)
{
    CurrentDateOptions &current = instance();
    if (current.m_value.exchange(options) != options)
        Q_EMIT current.changed();
}

void CurrentDateOptions::setLanguage(FormatLanguage language)
{
    // Copying, changing and storing is not one atomic step; setters on two threads could lose a
    // choice.
    DateOptions options = value();
    options.language = language;
    set(options);
}

void CurrentDateOptions::setMonthNames(EthiopianMonthNames monthNames)
{
    DateOptions options = value();
    options.monthNames = monthNames;
    set(options);
}
