// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/contactlinks.h"

#include "client/calendar/dateformat.h"
#include "client/kit/languagewatch.h"
#include "common/version.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

// Builds the contact sheet's version texts and passes addresses to the desktop. The functions are
// static and keep no state; the instance is needed for its signal, which makes QML read
// releaseLine again, and so run tr() again, after a language change.
ContactLinks::ContactLinks(QObject *parent) : QObject(parent)
{
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &ContactLinks::releaseLineChanged);
}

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
    return tr("Software Version\nLast updated at %1")
        .arg(displayDate(releasedAt(), u".d-.m-.Y .h:.mn"_s, Calender::ec));
}

void ContactLinks::open(const QString &address)
{
    // Strict parsing turns a malformed address into an invalid QUrl instead of repairing it.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
