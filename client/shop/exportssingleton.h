// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shop/exportservice.h"

#include <QtQml/qqmlregistration.h>

/// `Exports` in QML: the CSV exports, as handed to the engine.
struct ExportsSingleton
{
    Q_GADGET
    QML_FOREIGN(ExportService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Exports)

public:
    static ExportService *create(QQmlEngine *engine, QJSEngine *) { return EngineServices::of<ExportService>(engine); }
};
