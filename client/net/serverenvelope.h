// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/net/noticekind.h"

#include <QJsonValue>
#include <QString>

#include <chrono>
#include <optional>

/// The wrapper around every server answer: the user's message, the payload, the
/// notice kind and how long the message stays. `read` refuses bodies that are not
/// an object or whose `output` or `milliseconds` have the wrong type.
struct ServerEnvelope
{
    std::optional<QString> output;
    QJsonValue data;
    ToastTypes informType = ToastTypes::info;
    std::optional<std::chrono::milliseconds> milliseconds;

    /// Success and info answers count as done; warn and error as refused.
    bool isOk() const { return informType == ToastTypes::success || informType == ToastTypes::info; }

    static std::optional<ServerEnvelope> read(const QJsonValue &body);
    /// "success", "info", "warn", "error" by exact comparison; anything else is info.
    static ToastTypes kindOf(const QJsonValue &informType);
};
