// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/session/appclock.h"

#include <QtQml/qqmlregistration.h>

/// `Clock` in QML: the application clock handed to the engine, for every page and view-model
/// that reads the day, without a page passing it to the next.
struct ClockSingleton
{
    Q_GADGET
    QML_FOREIGN(AppClock)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Clock)

public:
    static AppClock *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<AppClock>(engine); }
};
