// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/clock.h"

Clock::~Clock() = default;
