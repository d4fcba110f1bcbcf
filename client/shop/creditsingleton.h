// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shop/creditservice.h"

#include <QtQml/qqmlregistration.h>

/// `Credit` in QML: what customers owe, as handed to the engine.
struct CreditSingleton
{
    Q_GADGET
    QML_FOREIGN(CreditService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Credit)

public:
    static CreditService *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<CreditService>(engine); }
};
