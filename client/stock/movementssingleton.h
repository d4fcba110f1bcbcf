// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/stock/movementservice.h"

#include <QtQml/qqmlregistration.h>

/// `Movements` in QML: the movement history service handed to the engine.
struct MovementsSingleton
{
    Q_GADGET
    QML_FOREIGN(MovementService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Movements)

public:
    static MovementService *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<MovementService>(engine);
    }
};
