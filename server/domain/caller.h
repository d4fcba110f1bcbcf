// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/domainenums.h"

#include <QList>
#include <QString>

/// The signed-in admin of one request, read fresh from the database, so role
/// and store changes apply from the next request on.
struct Caller
{
    qint64 adminId = 0;
    qint64 orgId = 0;
    qint64 sessionId = 0;
    AdminRole role = AdminRole::employee;
    QString firstName;
    QString lastName;
    QList<qint64> storeIds; // the stores they work in, ascending

    bool isHead() const { return role == AdminRole::head; }
    bool worksIn(qint64 storeId) const { return storeIds.contains(storeId); }
    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
};
