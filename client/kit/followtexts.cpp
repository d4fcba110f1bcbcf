// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/followtexts.h"

#include "client/kit/formfield.h"

// Revalidates only fields already showing an error, so untouched ones stay quiet; the captured
// pointers must outlive `receiver`'s connections.
void recheckShownErrors(QObject *receiver, const QList<FormField *> &fields)
{
    followTexts(receiver, [fields] {
        for (FormField *field : fields) {
            if (!field->error().isEmpty())
                field->validate();
        }
    });
}
