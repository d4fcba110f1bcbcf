// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/contactlinks.h"

#include "client/calendar/dateformat.h"
#include "common/version.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

// Joins the shared version constant and a fixed release time into the contact sheet's lines, and
// hands addresses to the desktop's opener.
QString ContactLinks::version()
{
    return Ovra::version;
}

QDateTime ContactLinks::releasedAt()
{
    return QDateTime(QDate(2025, 1, 1), QTime(12, 14), Qt::LocalTime);
}

QString ContactLinks::versionLine()
{
    return u"Ovra \u2022 v"_s + version();
}

QString ContactLinks::releaseLine()
{
    return u"Software Version\nLast updated at "_s + displayDate(releasedAt(), u".d-.m-.Y .h:.mn"_s, Calender::ec);
}

void ContactLinks::open(const QString &address)
{
    // Strict parsing turns a malformed address into an invalid URL instead of repairing it.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
