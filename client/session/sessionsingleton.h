// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/session/sessioncontroller.h"

#include <QtQml/qqmlregistration.h>

/// `Session` in QML: the signed-in member's session, as handed to the engine.
struct SessionSingleton
{
    Q_GADGET
    QML_FOREIGN(SessionController)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Session)

public:
    static SessionController *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<SessionController>(engine);
    }
};
