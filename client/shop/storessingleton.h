// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shop/storecontroller.h"

#include <QtQml/qqmlregistration.h>

/// `Stores` in QML: the organisation's stores and the chosen one, as handed to the engine.
struct StoresSingleton
{
    Q_GADGET
    QML_FOREIGN(StoreController)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Stores)

public:
    static StoreController *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<StoreController>(engine);
    }
};
