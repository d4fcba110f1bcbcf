// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

/// Where "now" comes from for the date labels and the default display date: the
/// application's clock, which follows the server once it has been fetched.
class Clock
{
public:
    virtual ~Clock();
    /// The current local wall-clock date-time.
    virtual QDateTime now() const = 0;
};
