// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/stock/itemdetailsservice.h"

#include <QtQml/qqmlregistration.h>

/// `ItemDetails` in QML: the item details service, as handed to the engine.
struct ItemDetailsSingleton
{
    Q_GADGET
    QML_FOREIGN(ItemDetailsService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(ItemDetails)

public:
    static ItemDetailsService *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<ItemDetailsService>(engine);
    }
};
