// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shop/customercontroller.h"

#include <QtQml/qqmlregistration.h>

/// `Customers` in QML: the customers, as handed to the engine.
struct CustomersSingleton
{
    Q_GADGET
    QML_FOREIGN(CustomerController)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Customers)

public:
    static CustomerController *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<CustomerController>(engine);
    }
};
