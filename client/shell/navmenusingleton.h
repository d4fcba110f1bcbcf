// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shell/navmenu.h"

#include <QtQml/qqmlregistration.h>

/// `NavMenu` in QML: the navigation entries, as handed to the engine.
struct NavMenuSingleton
{
    Q_GADGET
    QML_FOREIGN(NavMenu)
    QML_SINGLETON
    QML_NAMED_ELEMENT(NavMenu)

public:
    static NavMenu *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<NavMenu>(engine); }
};
