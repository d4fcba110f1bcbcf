// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/apireply.h"

ApiReply ApiReply::ok(OrderedJson data)
{
    ApiReply reply;
    reply.data = std::move(data);
    return reply;
}

ApiReply ApiReply::done(int status, const QString &output, OrderedJson data, std::optional<int> milliseconds)
{
    ApiReply reply;
    reply.status = status;
    reply.output = output;
    reply.data = std::move(data);
    reply.milliseconds = milliseconds;
    return reply;
}

ApiReply ApiReply::failure(int status, const QString &output)
{
    ApiReply reply;
    reply.status = status;
    reply.output = output;
    reply.informType = (status == 409 || status == 422) ? QStringLiteral("warn") : QStringLiteral("error");
    reply.milliseconds = status == 426 ? 10000 : 6000;
    return reply;
}

QByteArray ApiReply::body() const
{
    OrderedJson envelope = OrderedJson::object();
    envelope.insert(QStringLiteral("output"), output ? OrderedJson(*output) : OrderedJson());
    envelope.insert(QStringLiteral("data"), data);
    envelope.insert(QStringLiteral("informType"), informType);
    envelope.insert(QStringLiteral("milliseconds"), milliseconds ? OrderedJson(*milliseconds) : OrderedJson());
    return envelope.toJson();
}
