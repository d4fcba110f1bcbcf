// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/org/staffcontroller.h"

#include <QtQml/qqmlregistration.h>

/// `Staff` in QML: the staff accounts, as handed to the engine.
struct StaffSingleton
{
    Q_GADGET
    QML_FOREIGN(StaffController)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Staff)

public:
    static StaffController *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<StaffController>(engine);
    }
};
