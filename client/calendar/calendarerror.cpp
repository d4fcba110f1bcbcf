// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/calendarerror.h"

// Keeps the message twice, since what() needs UTF-8 bytes that live as long as the object. m_what
// is encoded from the member, so m_message must stay declared first.
CalendarError::CalendarError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8())
{
}

const char *CalendarError::what() const noexcept
{
    return m_what.constData();
}
