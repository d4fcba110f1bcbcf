// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/makerlinks.h"

#include <QDesktopServices>

// Hands a strictly parsed address to the desktop's URL handler.
void MakerLinks::open(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
