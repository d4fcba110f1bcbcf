// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/sales/bulksalesqueue.h"

#include <QtQml/qqmlregistration.h>

/// `BulkSales` in QML: the queue of sales recorded offline, as handed to the engine.
struct BulkSalesSingleton
{
    Q_GADGET
    QML_FOREIGN(BulkSalesQueue)
    QML_SINGLETON
    QML_NAMED_ELEMENT(BulkSales)

public:
    static BulkSalesQueue *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<BulkSalesQueue>(engine);
    }
};
