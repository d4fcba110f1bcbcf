// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>

/// What every `ApiClient` call yields: the envelope's `data` (null after any
/// failure) and whether the server called the request a success.
struct ApiResult
{
    QJsonValue data;
    bool ok = false;
};
