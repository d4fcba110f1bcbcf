// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/clock.h"

Clock::~Clock() = default;
