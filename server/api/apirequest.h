// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

/// What a handler needs of one HTTP request, copied out of the HTTP layer so
/// that a worker thread can use it after the socket's request object is gone.
struct ApiRequest
{
    QByteArray method; // "GET", "POST", …
    QString path;      // under /api, as received (still percent-encoded)
    QUrlQuery query;
    QByteArray body;
    QByteArray authorization;
    QByteArray appVersion;
    bool hasAppVersion = false;
    QHostAddress remoteAddress;
    QStringList captures; // the path segments matched by placeholders, in order
};
