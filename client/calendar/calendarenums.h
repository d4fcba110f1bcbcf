// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/enums.h"

#include <QString>

/// Which half of the day an Ethiopian-clock hour belongs to.
enum class Shift { day, night };
/// The language of month, weekday and shift names.
enum class FormatLanguage { en, am, ti, om };
/// Long or abbreviated names; `short` and `long` are C++ keywords, hence the underscore.
enum class FormatLength { short_, long_ };

// Text forms: the type name, a dot and the member ("Shift.day", "FormatLength.short").
// Not named toString, which QTest would take for its own printing hook.
QString textForm(Shift shift);
QString textForm(FormatLanguage language);
QString textForm(FormatLength length);
QString textForm(Calender calender);
