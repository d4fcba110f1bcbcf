// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/settings/cacheinfo.h"

#include <QtQml/qqmlregistration.h>

/// `CacheInfo` in QML: the cache's size and clearing, as handed to the engine.
struct CacheInfoSingleton
{
    Q_GADGET
    QML_FOREIGN(CacheInfo)
    QML_SINGLETON
    QML_NAMED_ELEMENT(CacheInfo)

public:
    static CacheInfo *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<CacheInfo>(engine); }
};
