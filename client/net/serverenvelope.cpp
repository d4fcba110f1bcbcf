// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/serverenvelope.h"

#include <QJsonObject>

#include <cmath>

using namespace Qt::StringLiterals;

// Checks a parsed body field by field and fills the envelope; a wrongly typed output or
// milliseconds makes read() return nothing. Null and missing members are treated alike, and the
// notice kind never causes a refusal, since kindOf() falls back to info.
ToastTypes ServerEnvelope::kindOf(const QJsonValue &informType)
{
    // Any other word, or none, is information.
    return enumFromLabel<ToastTypes>(informType.toString()).value_or(ToastTypes::info);
}

std::optional<ServerEnvelope> ServerEnvelope::read(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    ServerEnvelope envelope;

    const QJsonValue output = object.value("output"_L1);
    if (output.isString())
        envelope.output = output.toString();
    else if (!output.isNull() && !output.isUndefined())
        return std::nullopt;

    const QJsonValue ms = object.value("milliseconds"_L1);
    if (ms.isDouble()) {
        const double value = ms.toDouble();
        // Only whole numbers up to 1e9 in size pass, so the cast below is exact: 5000 is taken,
        // 1.5 is refused.
        if (value != std::floor(value) || std::abs(value) > 1e9)
            return std::nullopt;
        envelope.milliseconds = std::chrono::milliseconds(static_cast<qint64>(value));
    } else if (!ms.isNull() && !ms.isUndefined()) {
        return std::nullopt;
    }

    const QJsonValue data = object.value("data"_L1);
    envelope.data = data.isUndefined() ? QJsonValue() : data;
    envelope.informType = kindOf(object.value("informType"_L1));
    return envelope;
}
