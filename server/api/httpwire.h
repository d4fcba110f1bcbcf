// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/apireply.h"

#include <QByteArray>
#include <QHttpServerRequest>

/// The bytes of an HTTP/1.1 answer carrying the envelope, and method names.
class HttpWire
{
public:
    static QByteArray response(const ApiReply &reply, bool closeAfter);
    static QByteArray methodName(QHttpServerRequest::Method method);
    static QByteArray reasonPhrase(int status);
};
