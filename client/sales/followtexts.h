// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/currentdateoptions.h"
#include "client/kit/languagewatch.h"

#include <QObject>

/// Calls `refresh` on `receiver`'s thread whenever the texts it shows must be written again:
/// the interface language changed, or the way dates are written (their language, the names of
/// the Ethiopian months). A view reads a C++ text again only when its signal fires, so `refresh`
/// emits the signals of the texts, after dropping any it keeps written out.
template<typename Receiver, typename Refresh> void followTexts(Receiver *receiver, Refresh refresh)
{
    QObject::connect(&LanguageWatch::instance(), &LanguageWatch::changed, receiver, refresh);
    QObject::connect(&CurrentDateOptions::instance(), &CurrentDateOptions::changed, receiver, refresh);
}
