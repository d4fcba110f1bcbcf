// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/clock.h"

/// The computer's own clock, for callers that have no application clock at hand.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};
