// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/services.h"
#include "server/auth/passwordpool.h"
#include "server/domain/refusal.h"

/// Runs password hashing or checking on the password pool; 503 when it is full.
template<typename Work> auto onPasswordPool(Services &services, Work work)
{
    auto result = services.passwords.run(std::move(work));
    if (!result)
        throw ApiError(503, QStringLiteral("The server is busy. Try again in a moment."));
    return std::move(*result);
}
