// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shell/router.h"

#include <QtQml/qqmlregistration.h>

/// `Router` in QML: the navigation between locations, as handed to the engine.
struct RouterSingleton
{
    Q_GADGET
    QML_FOREIGN(Router)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Router)

public:
    static Router *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<Router>(engine); }
};
