// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/analytics/overviewservice.h"
#include "client/kit/engineservices.h"

#include <QtQml/qqmlregistration.h>

/// `Overview` in QML: the overview's figures, as handed to the engine.
struct OverviewSingleton
{
    Q_GADGET
    QML_FOREIGN(OverviewService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Overview)

public:
    static OverviewService *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<OverviewService>(engine);
    }
};
