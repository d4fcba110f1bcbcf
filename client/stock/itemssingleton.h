// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/stock/itemservice.h"

#include <QtQml/qqmlregistration.h>

/// `Items` in QML: the catalogue service, as handed to the engine.
struct ItemsSingleton
{
    Q_GADGET
    QML_FOREIGN(ItemService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Items)

public:
    static ItemService *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<ItemService>(engine); }
};
