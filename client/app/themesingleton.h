// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/app/apptheme.h"
#include "client/kit/engineservices.h"

#include <QtQml/qqmlregistration.h>

/// `Theme` in QML: the application's colours and fonts, as handed to the engine.
struct ThemeSingleton
{
    Q_GADGET
    QML_FOREIGN(AppTheme)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Theme)

public:
    static AppTheme *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<AppTheme>(engine); }
};
