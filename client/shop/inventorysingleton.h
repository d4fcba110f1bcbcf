// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shop/inventoryservice.h"

#include <QtQml/qqmlregistration.h>

/// `Inventory` in QML: the stock levels service, as handed to the engine.
struct InventorySingleton
{
    Q_GADGET
    QML_FOREIGN(InventoryService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Inventory)

public:
    static InventoryService *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<InventoryService>(engine);
    }
};
