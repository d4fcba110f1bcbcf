// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/orderedjson.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// One answer of the API: the HTTP status and the envelope every answer carries
/// (`output`, `data`, `informType`, `milliseconds`). Failures always carry null data.
class ApiReply
{
public:
    int status = 200;
    std::optional<QString> output;
    OrderedJson data;
    QString informType = QStringLiteral("success");
    std::optional<int> milliseconds;

    /// A successful read: no notice.
    static ApiReply ok(OrderedJson data);
    /// A success with a notice for the user.
    static ApiReply done(int status, const QString &output, OrderedJson data = {},
                         std::optional<int> milliseconds = {});
    /// A failure; informType and milliseconds follow from the status.
    static ApiReply failure(int status, const QString &output);

    QByteArray body() const;
};
