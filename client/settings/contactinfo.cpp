// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/contactinfo.h"

#include "calendar/dateformat.h"

using namespace Qt::StringLiterals;

// Builds the contact sheet's texts from the fixed version and release time; the release time is
// local, so it reads the same in every time zone.
QDateTime ContactInfo::releasedAt()
{
    return QDateTime(QDate(2025, 1, 1), QTime(12, 14), Qt::LocalTime);
}

QString ContactInfo::versionLine()
{
    return u"Ovra \u2022 v"_s + version();
}

QString ContactInfo::releaseLine()
{
    return u"Software Version\nLast updated at "_s + displayDate(releasedAt(), u".d-.m-.Y .h:.mn"_s, Calender::ec);
}
