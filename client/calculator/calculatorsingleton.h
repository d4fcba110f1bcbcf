// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calculator/calculator.h"
#include "client/kit/engineservices.h"

#include <QtQml/qqmlregistration.h>

/// `Calculator` in QML: the application's calculator, handed to the engine, so the expression
/// stays while the user visits other pages.
struct CalculatorSingleton
{
    Q_GADGET
    QML_FOREIGN(Calculator)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Calculator)

public:
    static Calculator *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<Calculator>(engine); }
};
