// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/storage/interfacelanguage.h"

#include <QtQml/qqmlregistration.h>

/// `Language` in QML: the interface language, as handed to the engine.
struct LanguageSingleton
{
    Q_GADGET
    QML_FOREIGN(InterfaceLanguage)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Language)

public:
    static InterfaceLanguage *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<InterfaceLanguage>(engine);
    }
};
