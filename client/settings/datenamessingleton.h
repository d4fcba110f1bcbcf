// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/storage/datenameschoice.h"

#include <QtQml/qqmlregistration.h>

/// `DateNames` in QML: how this till names the Ethiopian months, as handed to the engine.
struct DateNamesSingleton
{
    Q_GADGET
    QML_FOREIGN(DateNamesChoice)
    QML_SINGLETON
    QML_NAMED_ELEMENT(DateNames)

public:
    static DateNamesChoice *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<DateNamesChoice>(engine);
    }
};
