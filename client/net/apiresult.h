// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

/// What every `ApiClient` call yields: the envelope's `data` (null after any
/// failure) and whether the server called the request a success. A form that shows a
/// refusal at the field it concerns reads the HTTP status and the server's `output`
/// (0 and empty when no answer came).
struct ApiResult
{
    QJsonValue data;
    bool ok = false;
    int status = 0;
    QString output;
};

/// The same with the envelope's `data` kept as the JSON text the server sent (empty for null,
/// for a missing member and after any failure), so that a long list is never parsed on the
/// UI thread: whoever asked decodes it where it likes and may cache the text as it is.
struct ApiTextResult
{
    QByteArray data;
    bool ok = false;
};
