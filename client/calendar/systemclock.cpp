// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/systemclock.h"

// Reads the computer's local time afresh on each call.
QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}
