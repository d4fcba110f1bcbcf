// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/followtexts.h"

#include "client/calendar/currentdateoptions.h"
#include "client/kit/formfield.h"
#include "client/kit/languagewatch.h"

// Ties a callback to the two application-wide signals that make written texts stale, with receiver
// as the connection's context, so Qt drops both connections when it is destroyed.
void followTexts(QObject *receiver, const std::function<void()> &rewrite)
{
    QObject::connect(&LanguageWatch::instance(), &LanguageWatch::changed, receiver, rewrite);
    QObject::connect(&CurrentDateOptions::instance(), &CurrentDateOptions::changed, receiver, rewrite);
}

// The lambda keeps plain pointers, so the fields must live as long as receiver, as members of it
// do.
void recheckShownErrors(QObject *receiver, const QList<FormField *> &fields)
{
    followTexts(receiver, [fields] {
        for (FormField *field : fields) {
            if (!field->error().isEmpty())
                field->validate();
        }
    });
}
