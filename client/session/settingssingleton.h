// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/storage/settingscontroller.h"

#include <QtQml/qqmlregistration.h>

/// `Settings` in QML: the user's settings, as handed to the engine.
struct SettingsSingleton
{
    Q_GADGET
    QML_FOREIGN(SettingsController)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Settings)

public:
    static SettingsController *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<SettingsController>(engine);
    }
};
