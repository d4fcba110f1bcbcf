// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/admin.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

/// Who is signed in: the staff member and the access token. Its JSON form (`admin`
/// and `token`) is what the login and refresh answers carry and what the cache
/// keeps under `current`, with the `server` (the API base URL) that opened it: a
/// session belongs to one server.
struct SessionRecord
{
    Admin admin;
    QString token;
    QString server; ///< empty in a session kept before servers were chosen at run time

    /// Nothing unless `json` is an object whose `admin` is a readable Admin object and whose `token` is text.
    static std::optional<SessionRecord> fromJson(const QJsonValue &json);
    QJsonObject toJson() const;
};
