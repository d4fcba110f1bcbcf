// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/sales/salesservice.h"

#include <QtQml/qqmlregistration.h>

/// `Sales` in QML: the sales endpoints, as handed to the engine.
struct SalesSingleton
{
    Q_GADGET
    QML_FOREIGN(SalesService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Sales)

public:
    static SalesService *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<SalesService>(engine); }
};
