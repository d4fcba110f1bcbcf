// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/kit/noticecenter.h"

#include <QtQml/qqmlregistration.h>

/// `Notices` in QML: the notices shown over every page, as handed to the engine.
struct NoticesSingleton
{
    Q_GADGET
    QML_FOREIGN(NoticeCenter)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Notices)

public:
    static NoticeCenter *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<NoticeCenter>(engine); }
};
