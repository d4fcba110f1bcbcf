// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonValue>

/// What every `ApiClient` call yields: the envelope's `data` (null after any
/// failure) and whether the server called the request a success.
struct ApiResult
{
    QJsonValue data;
    bool ok = false;
};

/// The same with the envelope's `data` kept as the JSON text the server sent (empty for null,
/// for a missing member and after any failure), so that a long list is never parsed on the
/// UI thread: whoever asked decodes it where it likes and may cache the text as it is.
struct ApiTextResult
{
    QByteArray data;
    bool ok = false;
};
