// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/session/serverswitch.h"

#include <QtQml/qqmlregistration.h>

/// `Servers` in QML: the server switch handed to the engine, for the login page's server line and
/// the server sheet.
struct ServersSingleton
{
    Q_GADGET
    QML_FOREIGN(ServerSwitch)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Servers)

public:
    static ServerSwitch *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<ServerSwitch>(engine); }
};
