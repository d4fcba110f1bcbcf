// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/currentdateoptions.h"
#include "client/kit/languagewatch.h"

#include <QList>
#include <QObject>

class FormField;

/// Calls `refresh` on `receiver`'s thread, while it lives, whenever the texts it shows must be
/// written again: the interface language changed, or the way dates are written (their language,
/// the names of the Ethiopian months). A view reads a C++ text again only when its signal fires,
/// so `refresh` emits the signals of the texts (or a row's dataChanged), after dropping any it
/// keeps written out. `refresh` is a functor or a member function of the receiver.
template<typename Receiver, typename Refresh> void followTexts(Receiver *receiver, Refresh refresh)
{
    QObject::connect(&LanguageWatch::instance(), &LanguageWatch::changed, receiver, refresh);
    QObject::connect(&CurrentDateOptions::instance(), &CurrentDateOptions::changed, receiver, refresh);
}

/// On the same changes, each of `fields` that shows an error checks its text again, so the
/// error reads in the new language. Only for fields whose errors are all the client's own: a
/// server's refusal shown at a field would give way to the field's own check.
void recheckShownErrors(QObject *receiver, const QList<FormField *> &fields);
