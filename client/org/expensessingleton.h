// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/org/expenseservice.h"

#include <QtQml/qqmlregistration.h>

/// `Expenses` in QML: the expenses, as handed to the engine.
struct ExpensesSingleton
{
    Q_GADGET
    QML_FOREIGN(ExpenseService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Expenses)

public:
    static ExpenseService *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<ExpenseService>(engine);
    }
};
