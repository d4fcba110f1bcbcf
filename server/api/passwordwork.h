// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/services.h"
#include "server/auth/passwordpool.h"
#include "server/domain/refusal.h"

/// Runs password hashing or checking on the password pool for the client at
/// `address`; 503 when the pool is full or the address has a piece there already.
template<typename Work> auto onPasswordPool(Services &services, const QString &address, Work work)
{
    auto result = services.passwords.run(address, std::move(work));
    if (!result)
        throw ApiError(503, QStringLiteral("The server is busy. Try again in a moment."));
    return std::move(*result);
}
