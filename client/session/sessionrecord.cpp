// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/sessionrecord.h"
#include "client/session/sessionlog.h"

#include "client/model/modelerror.h"

using namespace Qt::StringLiterals;

// Converts a session between JSON and its record. A wrong shape gives nothing silently, while an
// admin object that raises `ModelError` is logged first, so callers meet one kind of failure.
std::optional<SessionRecord> SessionRecord::fromJson(const QJsonValue &json)
{
    const QJsonValue admin = json.toObject().value("admin"_L1);
    const QJsonValue token = json.toObject().value("token"_L1);
    if (!json.isObject() || !admin.isObject() || !token.isString())
        return std::nullopt;
    try {
        // A missing `server` is no failure: it reads as an empty string, which `toJson` leaves out
        // again.
        return SessionRecord{Admin::fromJson(admin.toObject()), token.toString(),
                             json.toObject().value("server"_L1).toString()};
    } catch (const ModelError &error) {
        qCWarning(lcSession).noquote() << "unreadable session:" << error.what();
        return std::nullopt;
    }
}

QJsonObject SessionRecord::toJson() const
{
    QJsonObject json{{u"admin"_s, admin.toJson()}, {u"token"_s, token}};
    if (!server.isEmpty())
        json.insert(u"server"_s, server);
    return json;
}
